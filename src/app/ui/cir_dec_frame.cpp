/*
 * Implements the main window. It hosts the schematic widget as its central widget. Once SetApp
 * connects the application, it builds the bar harbor, the frame commands and a CommandRouter whose
 * targets are the schematic window, the frame commands and the application, in that order.
 * Commands from the menu, the accelerators, the bars, the palettes and the popup menus all end in
 * EvCommand. After routing, EvCommand refreshes the enabled and checked state of menu actions, bar
 * buttons and visible palette buttons. Before SetApp, commands and enablers go straight to the
 * schematic client. The frame also converts placements between Qt's logical client rectangle and
 * the stored device-pixel outer rectangle, tracks Caps Lock for the status bar indicator, and
 * defers dropped files and the program's exit to the event loop.
 */
#include "app/ui/cir_dec_frame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "app/color_palette.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/tool_cursors.h"
#include "app/ui/about_dlg.h"
#include "app/ui/program_palette.h"
#include "app/ui/tool_button.h"
#include "app/zolvery_app.h"
#include "platform/ui/key_state.h"

namespace zb {
namespace {

// The program's tool cursors drawn with the nearest standard shapes.
Qt::CursorShape CursorShapeOf(int cursor_id) {
  // Any id not listed falls back to the plain arrow. Step up and step down share the
  // vertical-resize shape.
  switch (cursor_id) {
    case 24001:  // junction
    case 24005:  // oscilloscope probe
    case 24007:  // digital tester probe
    case 24014:  // wire
      return Qt::CrossCursor;
    case 24002:  // delete
      return Qt::ForbiddenCursor;
    case 24003:  // move
      return Qt::SizeAllCursor;
    case 24004:  // settings
      return Qt::WhatsThisCursor;
    case 24006:  // part cursor of the arrow tool
      return Qt::UpArrowCursor;
    case 24008:
    case 24009:
    case 24013:
    case 24012:
      return Qt::PointingHandCursor;
    case 24010:  // knob
      return Qt::OpenHandCursor;
    case 24015:  // step up
      return Qt::SizeVerCursor;
    case 24016:  // step down
      return Qt::SizeVerCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The schematic window as the first link of the routing.
struct ClientTarget : CommandTarget {
  explicit ClientTarget(SchematicClient* c) : client(c) {}
  bool EvCommand(int command) override { return client->EvCommand(command); }
  std::optional<CommandState> EvCommandEnable(int command) override {
    return client->CommandEnable(command);
  }
  SchematicClient* client;
};

}  // namespace

TCirDecFrame::TCirDecFrame(SchematicClient* client, const WindowMetrics& metrics)
    : client_(client), metrics_(metrics) {
  setObjectName(QString::fromLatin1(kFrameClassName));
  setCentralWidget(client_->Widget());
}

TCirDecFrame::~TCirDecFrame() {
  // A splash still shown goes first: its destroyed() handler writes to this
  // frame, which the base class's deletion of the children no longer is.
  delete splash_;
  // Removes the application-wide filter that CreateMainWindow installed, so no event reaches this
  // object while it is being destroyed.
  qApp->removeEventFilter(this);
  // The harbor is owned here and dies with the frame, so the bars must stop pointing at it.
  if (app_) app_->Bars().SetHarbor(nullptr);
}

void TCirDecFrame::SetApp(TZolveryApp* app) {
  app_ = app;
  if (!app_) return;
  // Pictures come from the bitmaps folder under the program data. They must be set before the
  // harbor and the palettes are built, since both take them.
  pictures_ = BarPictures(app_->Folders().program_data / "bitmaps");
  harbor_ = std::make_unique<QtBarHarbor>(*this, app_->Bars(), pictures_);
  app_->Bars().SetHarbor(harbor_.get());
  connect(harbor_.get(), &QtBarHarbor::CommandChosen, this, [this](int c) { EvCommand(c); });
  commands_ = std::make_unique<FrameCommands>(app_->Settings(), app_->Bars(), popup_menus_, *this);
  client_target_ = std::make_unique<ClientTarget>(client_);
  // The order sets the routing: the schematic window is asked first, then the frame commands, then
  // the application.
  router_ = std::make_unique<CommandRouter>(
      *this, std::initializer_list<CommandTarget*>{client_target_.get(), commands_.get(), app_});
  // The click position is dropped; ShowPopupMenu opens at the pointer's position at the moment it
  // opens.
  client_->SetContextMenuHandler([this](QPoint) { OnSchematicRightButton(); });
  SchematicClient::FrameServices services;
  services.reset_tool_state = [this] { ResetToolState(); };
  services.get_instrument_button = [this](int command) {
    return app_->Bars().GetInstrumentButton(command);
  };
  // The refresh lets the bars show the new instrument button value at once.
  services.set_instrument_button = [this](int command, int value) {
    app_->Bars().SetInstrumentButton(command, value);
    UpdateCommandStates();
  };
  // Answers false rather than failing while commands_ does not exist yet.
  services.palette_open = [this] { return commands_ && commands_->PaletteOpen != 0; };
  services.show_context_menu = [this](int mode, int tool, bool switches) {
    ShowPopupMenu(PrepareContextMenu(mode, tool, switches));
  };
  services.run_command = [this](int command) { EvCommand(command); };
  client_->SetFrameServices(std::move(services));
  // Clicks into the schematic window can change what commands may do.
  client_->Widget()->installEventFilter(this);
  // A scroll area's mouse events arrive at its viewport, so the viewport is filtered too.
  // eventFilter accepts children of the client widget for this reason.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(client_->Widget())) {
    area->viewport()->installEventFilter(this);
  }
}

bool TCirDecFrame::EvCommand(int command) {
  // A command the gate swallows is neither observed nor routed, and it triggers no state refresh.
  if (gate_ && gate_(command)) return true;
  if (observer_) observer_(command);
  // Without a router, that is before SetApp, the schematic client alone handles commands and no
  // refresh follows.
  if (!router_) return client_->EvCommand(command);
  const bool done = router_->EvCommand(command);
  // The refresh runs after every routed command, whether or not any target handled it.
  UpdateCommandStates();
  return done;
}

CommandState TCirDecFrame::EvCommandEnable(int command) const {
  if (!router_) {
    // The client's nullopt counts as disabled and not checkable.
    return client_->CommandEnable(command).value_or(CommandState{false, std::nullopt});
  }
  return router_->EvCommandEnable(command);
}

void TCirDecFrame::UpdateCommandStates() {
  // A command with no checked state makes its actions non-checkable, so a toggle item can become a
  // plain item and back again.
  for (auto& [id, actions] : menu_.actions) {
    const CommandState state = EvCommandEnable(id);
    for (QAction* a : actions) {
      a->setEnabled(state.enabled);
      a->setCheckable(state.checked.has_value());
      if (state.checked) a->setChecked(*state.checked);
    }
  }
  if (app_ && harbor_) {
    ToolBars& bars = app_->Bars();
    // Only button gadgets of these two bars follow the enablers; other gadget kinds are skipped.
    for (int bar : {kToolBar, kPartsBar}) {
      for (int index : bars.Gadgets(bar)) {
        const BarGadget& g = BarGadgetTable()[static_cast<std::size_t>(index)];
        if (g.kind != BarGadget::kButton) continue;
        const CommandState state = EvCommandEnable(g.command);
        ToolBars::GadgetState& s = bars.Gadget(index);
        s.enabled = state.enabled;
        // With no checked state, the gadget keeps its up or down state.
        if (state.checked) s.state = *state.checked ? ToolBars::kDown : ToolBars::kUp;
      }
    }
    // Pushes the updated gadget states out to the bar widgets.
    harbor_->ApplyStates();
  }
  // Hidden palettes are skipped; OpenPalette brings a palette's buttons up to date when it is
  // shown.
  for (const auto& palette : palettes_) {
    if (!palette || !palette->isVisible()) continue;
    for (ToolButton* b : palette->Buttons()) b->setEnabled(EvCommandEnable(b->Command()).enabled);
  }
}

// Without frame commands (no application yet), the fallback still trims the popup menus and hides
// the palettes.
void TCirDecFrame::ResetToolState() {
  if (commands_) {
    commands_->ResetToolState();
  } else {
    popup_menus_.TrimPopupMenus();
    ClosePalettes();
  }
}

TButtonMenu* TCirDecFrame::Palette(int index) const {
  // Returns nullptr for an index out of range and for a slot not yet built.
  return index >= 0 && index < kPaletteCount ? palettes_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
}

// Replaces all kPaletteCount palettes. Assigning to a slot destroys the old palette along with its
// connections.
void TCirDecFrame::RebuildPalettes(bool large) {
  palettes_large_ = large;
  for (int i = 0; i < kPaletteCount; ++i) {
    // No position is given, so each palette opens at the pointer.
    auto palette = std::make_unique<TButtonMenu>(this, i, large, pictures_);
    connect(palette.get(), &TButtonMenu::CommandChosen, this, [this](int c) { EvCommand(c); });
    // The close box goes through ResetToolState, which hides every palette, not only this one.
    connect(palette.get(), &TButtonMenu::CloseClicked, this, [this] { ResetToolState(); });
    palettes_[static_cast<std::size_t>(i)] = std::move(palette);
  }
}

void TCirDecFrame::BuildLargePalettes() { RebuildPalettes(true); }

void TCirDecFrame::BuildSmallPalettes() { RebuildPalettes(false); }

void TCirDecFrame::OpenPalette(int index) {
  TButtonMenu* palette = Palette(index);
  if (!palette) return;
  palette->SetupWindow();
  // The buttons start disabled and hidden palettes are not refreshed, so the enablers must run
  // here, after the window is shown.
  for (ToolButton* b : palette->Buttons()) b->setEnabled(EvCommandEnable(b->Command()).enabled);
}

void TCirDecFrame::ClosePalettes() {
  for (const auto& palette : palettes_) {
    if (palette) palette->hide();
  }
}

std::unique_ptr<QMenu> TCirDecFrame::MakePopupMenu(int choice) {
  const ContextMenu* items = popup_menus_.Menu(choice);
  // A choice with no menu yields nullptr, and ShowPopupMenu then shows nothing.
  if (!items) return nullptr;
  auto menu = std::make_unique<QMenu>(this);
  for (const ContextMenuItem& item : *items) {
    if (item.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(QString::fromStdString(item.text));
    // The command id rides in the action's data, and ShowPopupMenu reads it back after exec.
    a->setData(item.id);
    if (const char* hint = CommandHint(item.id)) a->setStatusTip(QString::fromUtf8(hint));
    // States are taken when the menu is built and are not refreshed while it is open.
    const CommandState state = EvCommandEnable(item.id);
    a->setEnabled(state.enabled);
    a->setCheckable(state.checked.has_value());
    if (state.checked) a->setChecked(*state.checked);
  }
  return menu;
}

void TCirDecFrame::ShowPopupMenu(int choice) {
  std::unique_ptr<QMenu> menu = MakePopupMenu(choice);
  if (!menu) return;
  // At the pointer's present position, whatever point the caller had.
  QAction* chosen = menu->exec(QCursor::pos());
  // exec returns null when the menu is dismissed. The menu object is deleted when this method
  // returns.
  if (chosen) EvCommand(chosen->data().toInt());
}

int TCirDecFrame::PreparePopupMenu() {
  // Any nonzero zoom mode chooses the zoom menu. The switch-gang items are never asked for on this
  // path.
  const int mode = client_->ZoomMode() != 0 ? kPopupZoom : kPopupGeneral;
  return PrepareContextMenu(mode, client_->CurrentTool(), false);
}

int TCirDecFrame::PrepareContextMenu(int mode, int tool, bool switches) {
  // Trims what the last right click inserted.
  ResetToolState();
  ContextMenuRequest request;
  request.tool = tool;
  // Only kPopupZoom sets the zoom flag and only kPopupEdit sets a selection. Any other mode gives
  // the plain tool menu.
  request.zoom_mode = mode == kPopupZoom ? 1 : 0;
  request.has_selection = mode == kPopupEdit;
  request.selection_has_switch = switches;
  request.can_paste = client_->CanPaste();
  return BuildContextMenuFor(popup_menus_, request);
}

void TCirDecFrame::OnSchematicRightButton() { ShowPopupMenu(PreparePopupMenu()); }

void TCirDecFrame::SetTool(int cursor, int tool_code, bool keep_tool) {
  client_->SetTool(QCursor(CursorShapeOf(cursor)), tool_code, keep_tool);
}

void TCirDecFrame::SetGrid(int fine, int coarse) {
  client_->SetGrid(fine, coarse);
  // The repaint makes the new grid show at once.
  client_->Widget()->update();
}

void TCirDecFrame::SetDefaultCursor(int cursor) {
  client_->SetDefaultCursor(QCursor(CursorShapeOf(cursor)));
}

bool TCirDecFrame::LoadColorFile(int code) {
  // Fails without an application or for a code outside 0 to kColorFileCount - 1.
  if (!app_ || code < 0 || code >= kColorFileCount) return false;
  const auto names = ColorFileNames(app_->Folders().user);
  return app_->LoadColorPalette(&names[static_cast<std::size_t>(code)]);
}

std::string TCirDecFrame::ColorFileName(int code) const {
  // Gives an empty string in the same cases where LoadColorFile fails.
  if (!app_ || code < 0 || code >= kColorFileCount) return std::string();
  return ColorFileNames(app_->Folders().user)[static_cast<std::size_t>(code)].string();
}

void TCirDecFrame::LayoutToolBars() {
  if (app_) app_->Bars().LayoutToolBars();
  // The layout may add or remove bar buttons, so the enablers are run again.
  UpdateCommandStates();
}

bool TCirDecFrame::event(QEvent* e) {
  // A hint leaving the status bar gives the schematic window's text back.
  if (e->type() == QEvent::StatusTip && statusBar()) {
    const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
    if (tip.isEmpty()) {
      statusBar()->showMessage(QString::fromStdString(client_->StatusText()));
    } else {
      statusBar()->showMessage(tip);
    }
    // The event is consumed, so the base class never shows the tip a second time.
    return true;
  }
  return QMainWindow::event(e);
}

// Example: if the corners convert to (10, 20) and (310, 220), then with borders of 4 and a caption
// of 19 the outer rectangle is (6, -3) to (314, 224). Right and bottom are left plus width and top
// plus height.
IntRect TCirDecFrame::OuterFromClient(const QRect& client, const WindowMetrics& m) {
  // 64-bit sums: a rectangle near the ends of the range must not wrap.
  auto device = [&m](long long logical) {
    return ToDevicePixels(static_cast<int>(std::clamp<long long>(logical, INT_MIN, INT_MAX)), m);
  };
  const IntRect c{device(client.left()), device(client.top()),
                  device(static_cast<long long>(client.left()) + client.width()),
                  device(static_cast<long long>(client.top()) + client.height())};
  return {c.left - m.FrameBorderWidth(), c.top - m.CaptionHeight() - m.FrameBorderHeight(),
          c.right + m.FrameBorderWidth(), c.bottom + m.FrameBorderHeight()};
}

// The inverse of OuterFromClient: the outer rectangle (6, -3) to (314, 224) gives device corners
// (10, 20) and (310, 220) before conversion. An outer rectangle narrower than the two borders
// still gives a client rectangle 1 pixel wide.
QRect TCirDecFrame::ClientFromOuter(const IntRect& outer, const WindowMetrics& m) {
  // The outer rectangle is stored: 64-bit sums, and sizes kept within int.
  auto logical = [&m](long long device) -> long long {
    return ToLogicalPixels(static_cast<int>(std::clamp<long long>(device, INT_MIN, INT_MAX)), m);
  };
  const long long left = logical(static_cast<long long>(outer.left) + m.FrameBorderWidth());
  const long long top =
      logical(static_cast<long long>(outer.top) + m.CaptionHeight() + m.FrameBorderHeight());
  const long long right = logical(static_cast<long long>(outer.right) - m.FrameBorderWidth());
  const long long bottom = logical(static_cast<long long>(outer.bottom) - m.FrameBorderHeight());
  auto size = [](long long extent) {
    return static_cast<int>(std::clamp<long long>(extent, 1, INT_MAX));
  };
  return {static_cast<int>(left), static_cast<int>(top), size(right - left), size(bottom - top)};
}

void TCirDecFrame::ApplyOuterRect(const IntRect& outer) {
  // Keeping both forms lets GetFramePlacement return this exact outer rectangle while the frame
  // has not moved.
  applied_outer_ = outer;
  applied_client_ = ClientFromOuter(outer, metrics_);
  setGeometry(applied_client_);
}

void TCirDecFrame::CreateMainWindow(const IntRect& frame_rect) {
  setWindowTitle(QString::fromLatin1(kAppName));
  ApplyOuterRect(frame_rect);
  QStatusBar* bar = new QStatusBar(this);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(14);
  bar->setFont(font);
  // The label is enabled while Caps Lock is on and greyed out while it is off.
  caps_ = new QLabel(QStringLiteral("CAPS"), bar);
  caps_->setFrameShape(QFrame::Panel);
  caps_->setFrameShadow(QFrame::Sunken);
  bar->addPermanentWidget(caps_);
  setStatusBar(bar);
  // Menu items run through EvCommand like every other source, including the gate and the refresh.
  menu_ = BuildMainMenuBar(menuBar(), [this](int command) { EvCommand(command); });
  for (QMenu* menu : menu_.menus) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
      if (menu_gate_ && menu_gate_()) return;
      UpdateCommandStates();
    });
  }
  InstallAccelerators(this, [this](int command) {
    // A key reaches only a command that could be chosen now.
    if (EvCommandEnable(command).enabled) EvCommand(command);
  });
  // Starts from off. SyncCapsIndicator replaces this with the real state where the platform can
  // report it.
  caps_on_ = false;
  SyncCapsIndicator();
  // The Caps Lock indicator follows the key wherever the focus is.
  qApp->installEventFilter(this);
}

void TCirDecFrame::SetupFrameWindow() {
  client_->SetupWindow();
  // The palettes follow the bars' large or small setting.
  if (app_) RebuildPalettes(app_->Bars().LargeButtons != 0);
  if (app_) {
    splash_ = new TSplashDlg(this, app_->Folders().program_data / kSplashPictureName);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    // The splash deletes itself on close, and this handler clears the pointer so the frame never
    // touches a deleted splash.
    connect(splash_, &QObject::destroyed, this, [this] { splash_ = nullptr; });
    splash_->SetupWindow();
    // A splash without a picture stays hidden until the destructor deletes it.
    if (splash_->HasPicture()) splash_->show();
  }
}

WindowPlacement TCirDecFrame::GetFramePlacement() const {
  WindowPlacement p;
  // While the frame is maximised or minimised, the restore rectangle is stored if Qt has a valid
  // one.
  const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid()
                           ? normalGeometry()
                           : geometry();
  // Unmoved, the frame gives back the rectangle it was given: converting to
  // window-system units and back may round under a display scale factor.
  p.normal = normal == applied_client_ ? applied_outer_ : OuterFromClient(normal, metrics_);
  // The minimised and maximised positions are only kept and handed back; the frame does not track
  // them.
  p.min_position = min_position_;
  p.max_position = max_position_;
  if (isMinimized()) {
    p.show_cmd = kShowMinimized;
    // A frame minimised from the maximised state records that it should restore to maximised.
    p.flags = (windowState() & Qt::WindowMaximized) ? kPlacementRestoreToMaximized : 0;
  } else {
    p.show_cmd = isMaximized() ? kShowMaximized : kShowNormal;
  }
  return p;
}

void TCirDecFrame::SetFramePlacement(const WindowPlacement& placement) {
  min_position_ = placement.min_position;
  max_position_ = placement.max_position;
  // A frame moved while maximised keeps the state but loses the maximised
  // geometry: a maximised frame stays as it is for a maximised placement,
  // and is restored first for a normal one.
  if (isVisible() && isMaximized()) {
    if (placement.show_cmd == kShowMaximized) return;
    showNormal();
  }
  ApplyOuterRect(placement.normal);
  // A hidden frame only gets its normal rectangle; ShowFrame picks the show state later.
  if (isVisible() && placement.show_cmd == kShowMaximized) showMaximized();
}

void TCirDecFrame::ShowFrame(int show_cmd) {
  if (show_cmd == kShowMaximized) {
    showMaximized();
  } else if (show_cmd == kShowMinimized) {
    showMinimized();
  } else {
    show();
  }
  raise();
  activateWindow();
  // Floating bars are raised after the frame is activated, so they stay above it.
  if (harbor_) harbor_->RaiseFloating();
  // The splash belongs to the frame and stays above it until it closes.
  if (splash_) splash_->raise();
}

void TCirDecFrame::SetTitle(const std::string& utf8_title) {
  setWindowTitle(QString::fromStdString(utf8_title));
}

void TCirDecFrame::ApplySettings(const AppSettings& settings) {
  SchematicSettings schematic;
  schematic.fine_grid = settings.grid_small;
  schematic.coarse_grid = settings.grid_coarse;
  schematic.free_terminals = settings.free_term_flag != 0;
  schematic.display_size_flag = settings.display_size_flag;
  schematic.stored_zoom = settings.display_scale;
  client_->ApplySettings(schematic);
  // The settings' cursor flag selects which part cursor becomes the default.
  const int id = PartCursorId(settings.cursor_flag);
  client_->SetDefaultCursor(QCursor(CursorShapeOf(id)));
}

void TCirDecFrame::ColorsChanged() {
  if (app_) client_->SetPalette(ToProgramPalette(app_->Palette()));
}

std::optional<QCursor> TCirDecFrame::GetToolCursor(int tool_code) const {
  // Without an application, cursor flag 1 is used.
  const int id = ToolCursorId(tool_code, app_ ? app_->Settings().cursor_flag : 1);
  if (id == kCursorNone) return std::nullopt;
  return QCursor(CursorShapeOf(id));
}

void TCirDecFrame::ApplyGrid() {
  if (app_) client_->SetGrid(app_->Settings().stored_fine, app_->Settings().stored_coarse);
}

void TCirDecFrame::CmAbout() {
  if (!app_) return;
  // The instruments stay paused for as long as the modal dialog runs, and resume once exec
  // returns.
  PauseInstruments();
  TZBAboutDlg about(this, app_->Folders().program_data / kAboutPictureName);
  about.exec();
  ResumeInstruments();
}

void TCirDecFrame::closeEvent(QCloseEvent* event) {
  // The application may veto the close, and the frame then stays open.
  if (app_ && !app_->CanClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // The program ends here, whatever windows are still open: the close order
  // has kept every instrument's placement and record already. A quit would
  // put the close to each window again, and an instrument window that goes
  // by itself would keep the program running.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

namespace {

// The local files among dropped items; links and other data are ignored.
std::vector<std::filesystem::path> LocalFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    // Non-local URLs are skipped, so a drop of links alone gives an empty list.
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
  }
  return files;
}

}  // namespace

void TCirDecFrame::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is not accepted without an application or without at least one local file, so no drop
  // follows.
  if (app_ && !LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TCirDecFrame::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files = LocalFiles(event->mimeData());
  if (!app_ || files.empty()) return;
  event->acceptProposedAction();
  // The questions and the read run after the drop has been released.
  QTimer::singleShot(0, this, [this, files = std::move(files)] {
    if (app_) app_->EvDropFiles(files);
  });
}

void TCirDecFrame::changeEvent(QEvent* event) {
  // The base class handles the event first, so activation is already up to date when
  // isActiveWindow is read.
  QMainWindow::changeEvent(event);
  // The key may have been pressed while another program had the keyboard.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SyncCapsIndicator();
}

void TCirDecFrame::SyncCapsIndicator() {
  if (!caps_) return;
  // Where the platform cannot tell (nullopt), the count kept from key presses stands.
  if (const std::optional<bool> on = platform::CapsLockOn()) caps_on_ = *on;
  caps_->setEnabled(caps_on_);
}

bool TCirDecFrame::eventFilter(QObject* watched, QEvent* event) {
  // Only once the router exists. The refresh is queued so that it runs after the release has been
  // handled and the edit it makes is done.
  if (event->type() == QEvent::MouseButtonRelease && router_ &&
      (watched == client_->Widget() || watched->parent() == client_->Widget())) {
    // An edit by mouse may change what the commands can do (the generator
    // count, the selection): the buttons follow after the click.
    QTimer::singleShot(0, this, [this] { UpdateCommandStates(); });
  }
  // Only the QWindow's delivery of a key press is counted, so each press toggles the indicator
  // once. Auto-repeats are ignored so that holding the key does not toggle it again.
  if (caps_ && qobject_cast<QWindow*>(watched) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock &&
      !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    caps_on_ = !caps_on_;
    caps_->setEnabled(caps_on_);
  }
  // The filter never consumes an event.
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// The frame opens on the primary screen; without one (no windowing system)
// the sizes of a small screen stand in.
const QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

}  // namespace

int QtWindowMetrics::ScreenWidth() const {
  const QScreen* s = PrimaryScreen();
  // Without a screen, a width of 1024 is assumed.
  return s ? ToDevicePixels(s->geometry().width(), *this) : 1024;
}

int QtWindowMetrics::ScreenHeight() const {
  const QScreen* s = PrimaryScreen();
  // Without a screen, a height of 768 is assumed.
  return s ? ToDevicePixels(s->geometry().height(), *this) : 768;
}

int QtWindowMetrics::WorkAreaHeight() const {
  const QScreen* s = PrimaryScreen();
  // Without a screen, the work area falls back to the full screen height.
  return s ? ToDevicePixels(s->availableGeometry().height(), *this) : ScreenHeight();
}

double QtWindowMetrics::DevicePixelRatio() const {
  const QScreen* s = PrimaryScreen();
  // Without a screen, a device pixel ratio of 1.0 is assumed.
  return s ? s->devicePixelRatio() : 1.0;
}

}  // namespace zb
