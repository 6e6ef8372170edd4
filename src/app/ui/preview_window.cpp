/*
 * The print preview dialog. Its menu items and its tool-bar buttons both feed EvCommand, a label
 * shows the print ratio, and a client widget asks the window to draw the page at every paint.
 * Commands change the print settings kept on the application object, then refresh the ratio text,
 * the enabled states and the client. The page extent and the resolution are read from the printer
 * at construction and again after printer setup. The print colours are begun or ended with the
 * monochrome setting and ended again by the destructor.
 */
#include "app/ui/preview_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/print_layout.h"
#include "app/ui/apx_print_out.h"
#include "app/ui/bar_pictures.h"
#include "app/ui/qt_printer.h"
#include "app/zolvery_app.h"
#include "common/ui/on_screen.h"

namespace zb {

namespace {

// The client that shows the page: a new page at every paint.
class PreviewClient : public QWidget {
 public:
  // Automatic background filling is off because BuildPreviewPage covers the whole client with the
  // dark backdrop itself.
  explicit PreviewClient(PreviewWindow& owner) : QWidget(&owner), owner_(owner) {
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_.BuildPreviewPage(painter);
  }

 private:
  PreviewWindow& owner_;
};

struct MenuItem {
  int command;
  const char* text;
};
// The menu is built in this table's order. Each action is also stored by command, which is used
// for enabling and for the buttons' tool tips.
constexpr MenuItem kMenu900[] = {
    {kCmPreviewShrink, "回路図の縮小(&S)"},
    {kCmPreviewEnlarge, "回路図の拡大(&B)"},
    {kCmPreviewInstrumentPlace, "計測機器の位置の切換(&I)"},
    {kCmPreviewMonochrome, "白黒/ｶﾗｰの切換(&C)"},
    {kCmPreviewScopeEnlarge, "ｵｼﾛｽｺｰﾌﾟの拡大/縮小(&O)"},
    {kCmPreviewAnalyzerEnlarge, "周波数ｱﾅﾗｲｻﾞの拡大/縮小(&F)"},
    {kCmPreviewPrinterSetup, "印刷の設定(&R)"},
    {kCmPrint, "印刷開始(&P)"},
    {kCmPreviewEnd, "印刷ﾌﾟﾚﾋﾞｭｰ終了(&E)"},
};

// In the tool bar, a separator is only blank space of the given width.
void AddSeparator(QBoxLayout* bar, int width) { bar->addSpacing(width); }

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent, QtPrinter& printer, TZolveryApp& app,
                             PrintableCircuit& circuit)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      printer_(printer),
      app_(app),
      circuit_(circuit) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* menu_bar = new QMenuBar(this);
  QMenu* menu = menu_bar->addMenu(QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
  for (const MenuItem& item : kMenu900) {
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    // Only the oscilloscope-enlarge item gets a status tip taken from the command hints.
    if (item.command == kCmPreviewScopeEnlarge) {
      action->setStatusTip(QString::fromUtf8(CommandHint(kCmPreviewScopeEnlarge)));
    }
    connect(action, &QAction::triggered, this, [this, id = item.command] { EvCommand(id); });
    actions_[item.command] = action;
  }
  layout->setMenuBar(menu_bar);

  auto* bar_widget = new QWidget(this);
  auto* bar = new QHBoxLayout(bar_widget);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(0);
  QFont gadget_font = font();
  gadget_font.setPointSize(10);
  bar_widget->setFont(gadget_font);
  // The buttons are added after the menu because AddButton takes each button's tool tip from the
  // action of the same command.
  AddButton(bar, kCmPreviewEnd, kCmPreviewEnd);
  AddSeparator(bar, 20);
  AddButton(bar, kCmPreviewShrink, kCmPreviewShrink);
  AddButton(bar, kCmPreviewEnlarge, kCmPreviewEnlarge);
  AddSeparator(bar, 6);
  ratio_ = new QLabel(bar_widget);
  ratio_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ratio_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The label is eight digit widths plus 8 pixels wide; with a 7-pixel '0' that is 64 pixels.
  ratio_->setFixedWidth(ratio_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 8);
  bar->addWidget(ratio_);
  AddSeparator(bar, 10);
  AddButton(bar, kCmPreviewInstrumentPlace, kCmPreviewInstrumentPlace);
  AddButton(bar, kCmPreviewMonochrome, kCmPreviewMonochrome);
  AddButton(bar, kCmPreviewScopeEnlarge, kCmPreviewScopeEnlarge);
  AddButton(bar, kCmPreviewAnalyzerEnlarge, kCmPreviewAnalyzerEnlarge);
  AddSeparator(bar, 6);
  AddButton(bar, kCmPreviewPrinterSetup, kCmPreviewPrinterSetup);
  // The print button uses its own picture index instead of its command id.
  AddButton(bar, kCmPrint, kPreviewPrintPicture);
  bar->addStretch(1);
  layout->addWidget(bar_widget);

  client_ = new PreviewClient(*this);
  client_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(client_, 1);

  // Over the main window's client area, one pixel to spare on each side.
  if (parent) {
    QWidget* area = parent;
    if (auto* frame = qobject_cast<QMainWindow*>(parent); frame && frame->centralWidget()) {
      area = frame->centralWidget();
    }
    // The window starts one pixel up and left of the area and is two pixels larger. For example,
    // an 800x600 area gives an 802x602 window at the area's origin minus (1,1).
    setGeometry(QRect(area->mapToGlobal(QPoint(-1, -1)), area->size() + QSize(2, 2)));
    MoveOntoScreen(*this);
    // No sizing frame, and the caption does not move it.
    setFixedSize(size());
    // The anchor is taken after MoveOntoScreen, so later moves are measured against the place
    // actually kept. Without a parent there is no anchor, and moves are never undone.
    anchor_ = geometry().topLeft();
  }
  TakePageExtent();
}

PreviewWindow::~PreviewWindow() {
  // The chosen colours come back whatever the preview loaded.
  app_.EndPrintColors();
}

void PreviewWindow::AddButton(QLayout* bar, int command, int picture) {
  auto* button = new QToolButton(this);
  const BarPictures pictures(app_.Folders().program_data / "bitmaps");
  // The bitmap's background is mapped to this palette's button colour.
  const QImage image = MapBackground(pictures.Picture(picture, false), palette().button().color());
  button->setIcon(QIcon(QPixmap::fromImage(image)));
  button->setIconSize(image.size());
  button->setAutoRaise(true);
  // The tool tip is the menu text with its '&' mnemonic markers removed.
  if (QAction* a = MenuAction(command)) button->setToolTip(a->text().remove('&'));
  connect(button, &QToolButton::clicked, this, [this, command] { EvCommand(command); });
  bar->addWidget(button);
  buttons_[command] = button;
}

QToolButton* PreviewWindow::Button(int command) const {
  const auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

QAction* PreviewWindow::MenuAction(int command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void PreviewWindow::TakePageExtent() {
  // Without a printer the extent stays empty, and BuildPreviewPage then draws only the backdrop.
  page_ = {};
  if (QPrinter* printer = printer_.Printer()) {
    page_ = printer->pageRect(QPrinter::DevicePixel).toRect().size();
    dpi_x_ = printer->logicalDpiX();
    dpi_y_ = printer->logicalDpiY();
  }
}

void PreviewWindow::SetupWindow() {
  std::array<bool, 2> scopes{}, analysers{};
  for (int slot = 0; slot < 2; ++slot) {
    scopes[slot] = circuit_.InstrumentExists(false, slot);
    analysers[slot] = circuit_.InstrumentExists(true, slot);
  }
  // The enlargement settings are normalised against which of the two scope slots and two analyser
  // slots hold a window.
  NormalisePrintEnlarge(app_.osc_print_enlarge, app_.frq_print_enlarge, scopes, analysers);
  // The print colours are loaded only for black and white; the destructor's EndPrintColors brings
  // the chosen colours back.
  if (app_.print_monochrome) app_.BeginPrintColors();
  ratio_->setText(QString::fromStdString(PrintRatioText(app_.print_ratio)));
  UpdateCommandStates();
  client_->update();
}

void PreviewWindow::BuildPreviewPage(QPainter& painter) {
  ratio_->setText(QString::fromStdString(PrintRatioText(app_.print_ratio)));
  ++pages_built_;
  painter.fillRect(client_->rect(), palette().color(QPalette::Dark));
  const IntRect r =
      PreviewPageRect(client_->width(), client_->height(), page_.width(), page_.height());
  const QRect on_screen(r.left, r.top, r.Width(), r.Height());
  if (on_screen.isEmpty() || page_.isEmpty()) return;
  painter.fillRect(on_screen, Qt::white);
  painter.save();
  painter.setClipRect(on_screen);
  painter.translate(on_screen.topLeft());
  // The scale maps printer pixels onto the screen rectangle; for example, a page 4960 pixels wide
  // shown 620 pixels wide is drawn at 0.125.
  painter.scale(static_cast<double>(on_screen.width()) / page_.width(),
                static_cast<double>(on_screen.height()) / page_.height());
  // A fresh print-out is made at each paint, so the page always reflects the current settings.
  APXPrintOut printout(app_, circuit_, QStringLiteral("印刷プレビュー").toStdString());
  printout.PrintPage(painter, page_, dpi_x_, dpi_y_);
  painter.restore();
  painter.setPen(Qt::black);
  // The frame is drawn after restore, so it is unscaled and unclipped. The adjustment keeps it
  // inside the page rectangle.
  painter.drawRect(on_screen.adjusted(0, 0, -1, -1));
}

CommandState PreviewWindow::EvCommandEnable(int command) const {
  const auto any = [this](bool analyser) {
    return circuit_.InstrumentExists(analyser, 0) || circuit_.InstrumentExists(analyser, 1);
  };
  switch (command) {
    case kCmPreviewShrink:
      return {CanShrinkPrintRatio(app_.print_ratio), std::nullopt};
    case kCmPreviewEnlarge:
      return {CanEnlargePrintRatio(app_.print_ratio), std::nullopt};
    case kCmPreviewScopeEnlarge:
      // An enlargement command is enabled only when instruments are printed in their own row
      // rather than in place, and a window of that kind exists.
      return {app_.print_instruments_in_place == 0 && any(false), std::nullopt};
    case kCmPreviewAnalyzerEnlarge:
      return {app_.print_instruments_in_place == 0 && any(true), std::nullopt};
    default:
      return {};
  }
}

void PreviewWindow::UpdateCommandStates() {
  for (auto& [command, button] : buttons_) button->setEnabled(EvCommandEnable(command).enabled);
  for (auto& [command, action] : actions_) action->setEnabled(EvCommandEnable(command).enabled);
}

bool PreviewWindow::EvCommand(int command) {
  // A disabled command does nothing and returns false, so a press cannot step the ratio past its
  // limit.
  if (!EvCommandEnable(command).enabled) return false;
  const auto windows_in = [this](bool analyser) {
    return std::array<bool, 2>{circuit_.InstrumentExists(analyser, 0),
                               circuit_.InstrumentExists(analyser, 1)};
  };
  switch (command) {
    case kCmPreviewEnd:
      // End returns at once, with no refresh, because the dialog is closing.
      EndPreview();
      return true;
    case kCmPreviewShrink:
      app_.print_ratio = ShrinkPrintRatio(app_.print_ratio);
      break;
    case kCmPreviewEnlarge:
      app_.print_ratio = EnlargePrintRatio(app_.print_ratio);
      break;
    case kCmPreviewInstrumentPlace:
      app_.print_instruments_in_place = app_.print_instruments_in_place ? 0 : 1;
      break;
    case kCmPreviewMonochrome:
      app_.print_monochrome = app_.print_monochrome ? 0 : 1;
      if (app_.print_monochrome) {
        app_.BeginPrintColors();
      } else {
        app_.EndPrintColors();
      }
      break;
    case kCmPreviewScopeEnlarge:
      // Each enlarge step is also given the other kind's setting. The analyser case passes the two
      // settings in swapped order.
      StepPrintEnlarge(app_.osc_print_enlarge, app_.frq_print_enlarge, windows_in(false));
      break;
    case kCmPreviewAnalyzerEnlarge:
      StepPrintEnlarge(app_.frq_print_enlarge, app_.osc_print_enlarge, windows_in(true));
      break;
    case kCmPreviewPrinterSetup:
      printer_.SetupDialogFrom(this);
      // Printer setup may change the paper or the resolution, so the extent is read again before
      // the repaint.
      TakePageExtent();
      break;
    case kCmPrint:
      // printing_count stays raised for the whole print job and drops back once PrintFrom returns.
      ++app_.printing_count;
      printer_.PrintFrom(this, app_.PrintJobTitle());
      --app_.printing_count;
      break;
    default:
      return false;
  }
  // Every command handled here ends the same way: the ratio text, the enabled states, and a
  // repaint that builds a new page.
  ratio_->setText(QString::fromStdString(PrintRatioText(app_.print_ratio)));
  UpdateCommandStates();
  client_->update();
  return true;
}

// The modal loop ends with result 2, which is neither Rejected (0) nor Accepted (1).
void PreviewWindow::EndPreview() { done(2); }

void PreviewWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // The window manager moves the window by its caption; put it back over the
  // frame's client area, as far as the screen allows (the frame it learns
  // of once shown may not fit where the window was first kept).
  if (!anchor_ || geometry().topLeft() == *anchor_) return;
  // The anchor is cleared during the move back, so the move event that this causes returns early
  // instead of moving again.
  const QPoint anchor = *std::exchange(anchor_, std::nullopt);
  // Shifting by the anchor minus the frame's top-left puts the window back on the anchor; for
  // example, after a drag of 30 pixels right it moves 30 pixels left.
  move(pos() + (anchor - geometry().topLeft()));
  MoveOntoScreen(*this);
  anchor_ = geometry().topLeft();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  // Closing by the caption button goes through EndPreview, so the result is 2, as it is for End.
  event->ignore();
  EndPreview();
}

}  // namespace zb
