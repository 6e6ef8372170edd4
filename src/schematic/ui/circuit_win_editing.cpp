/*
 * CircuitWinEditing is the object the editing controller, the feedback drawing and the selection
 * editing call into. Most requests go straight to the TCircuitWin it holds by reference, or to the
 * optional callbacks in the window's Frame() and EditingServices(), with a built-in fallback where
 * a callback is missing. It keeps a little state of its own: the feedback ledger, one lazily made
 * QTimer per timer id, the probe tooltip widget, the cursor a frame command gave one tool, and the
 * two zoom cursors, loaded once. Each timer calls the window's EditTimer with its own id.
 */
#include "schematic/ui/circuit_win_editing.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScrollBar>
#include <filesystem>
#include <string>

#include "platform/cp932.h"
#include "schematic/sheet_coordinates.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

CircuitWinEditing::CircuitWinEditing(TCircuitWin& window) : window_(window) {}

// Any probe tooltip still shown is deleted along with the host.
CircuitWinEditing::~CircuitWinEditing() { CloseTooltip(); }

// Only one tool holds a command cursor at a time, and a later call replaces it. The tool starts at
// -1, so no tool code matches until this is called.
void CircuitWinEditing::SetCommandCursor(int tool, const QCursor& cursor) {
  command_tool_ = tool;
  command_cursor_ = cursor;
}

// Uses find rather than operator[], so asking about an id that was never started gives false and
// adds no entry.
bool CircuitWinEditing::TimerRunning(int id) const {
  const auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

EditView CircuitWinEditing::View() const {
  EditView view;
  view.zoom = window_.ZoomValue();
  view.scroll = window_.GetScrollOrigin(true);
  // The client size is the viewport's, which is the area the sheet is drawn in.
  view.client = {window_.viewport()->width(), window_.viewport()->height()};
  return view;
}

void CircuitWinEditing::ScrollToSheet(SheetPoint origin) { window_.ScrollToSheet(origin); }

void CircuitWinEditing::ZoomAtMouse() { window_.Zoom(-1); }

void CircuitWinEditing::StartTimer(int id, int milliseconds) {
  // On the first use of an id, operator[] inserts an empty pointer, so the timer is made and
  // connected exactly once. Later starts reuse it without stacking extra timeout connections.
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    // The connection's context is this object, so the callback stops once the host is destroyed.
    // The timer repeats every interval until KillTimer stops it.
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { window_.EditTimer(id); });
  }
  // If the timer is already active, start() restarts it with the new interval.
  timer->start(milliseconds);
}

void CircuitWinEditing::KillTimer(int id) {
  // The found part's blink is the find dialog's timer.
  if (id == kTimerHighlight) window_.FindTimer().stop();
  const auto it = timers_.find(id);
  // A stopped timer stays in the map and is reused by the next StartTimer with the same id. An id
  // that was never started is ignored.
  if (it != timers_.end()) it->second->stop();
}

bool CircuitWinEditing::HasFocus() const {
  // Key focus may sit on the scroll area or on its viewport, and either one counts.
  return window_.hasFocus() || window_.viewport()->hasFocus();
}

void CircuitWinEditing::TakeFocus() { window_.setFocus(); }

const QCursor& CircuitWinEditing::ZoomCursor(bool zoom_in) {
  // Slot 0 holds the zoom-in cursor and slot 1 the zoom-out cursor.
  std::optional<QCursor>& cursor = zoom_cursors_[zoom_in ? 0 : 1];
  if (!cursor) {
    // For example, the zoom-in picture is read from SymbolFolder()/cursors/zoom_in.png.
    const std::filesystem::path file =
        window_.SymbolFolder() / "cursors" / (zoom_in ? "zoom_in.png" : "zoom_out.png");
    const QPixmap picture(QString::fromStdString(file.string()));
    // The hot spot is the lens' centre; without its picture the cross.
    cursor = picture.isNull() ? QCursor(Qt::CrossCursor)
                              : QCursor(picture, kZoomCursorHotSpot, kZoomCursorHotSpot);
  }
  // The cross fallback is cached too, so a picture that appears later is not read while this host
  // lives. The reference stays valid as long as the host does.
  return *cursor;
}

void CircuitWinEditing::SetToolCursor(int code) {
  // The order is: zoom cursors first, then the command tool's cursor, then whatever the services'
  // tool_cursor gives, and the arrow otherwise. A tool_cursor that returns nullopt leaves the
  // arrow.
  if (code == kZoomInCursor || code == kZoomOutCursor) {
    window_.viewport()->setCursor(ZoomCursor(code == kZoomInCursor));
    return;
  }
  QCursor cursor(Qt::ArrowCursor);
  const auto& services = window_.EditingServices();
  if (code == command_tool_) {
    cursor = command_cursor_;
  } else if (services.tool_cursor) {
    if (const std::optional<QCursor> c = services.tool_cursor(code)) cursor = *c;
  }
  window_.viewport()->setCursor(cursor);
}

void CircuitWinEditing::ShowProbeTooltip(IntPoint position, std::string_view text) {
  // Closing the old tooltip first keeps at most one tooltip shown at a time.
  CloseTooltip();
  // When a maker is set, it builds and places the widget itself, and the plain label below is not
  // made.
  if (label_maker_) {
    tooltip_ = label_maker_(position, text);
    return;
  }
  // The position counts from the sheet's origin unscaled: the scroll origin
  // in sheet units comes off as it is.
  const SheetPoint origin = window_.GetScrollOrigin(false);
  // The label is a child of the viewport, and its text is converted from CP932 to UTF-8 for Qt.
  auto* label = new QLabel(QString::fromStdString(platform::Cp932ToUtf8(text)), window_.viewport());
  label->setObjectName(QStringLiteral("ProbeTooltip"));
  label->setAutoFillBackground(true);
  label->setFrameShape(QFrame::Box);
  label->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; }"));
  label->adjustSize();
  // For example, position (500, 300) with a scroll origin of (200, 100) puts the label at (300,
  // 200) in the viewport.
  label->move(position.x - origin.x, position.y - origin.y);
  label->show();
  tooltip_ = label;
}

void CircuitWinEditing::CloseTooltip() {
  // QPointer turns null if the widget was already deleted, for instance together with its parent,
  // so only a live widget is deleted here.
  if (tooltip_) delete tooltip_.data();
  tooltip_ = nullptr;
}

void CircuitWinEditing::PlaceTesterWindow(int tester_slot, bool show) {
  window_.PlaceTesterWindow(tester_slot, show);
}

// The snapshot flag is ignored. The node count is re-read from the model, and then the status
// shows it.
void CircuitWinEditing::NetlistBuilt(bool) {
  window_.SetNodeCount(window_.Model().NodeCount);
  window_.ShowZoomAndNodeStatus();
}

void CircuitWinEditing::HideProbeMarker(int marker) {
  // Marker numbers outside 0 to kProbeMarkers - 1 are ignored.
  if (marker >= 0 && marker < kProbeMarkers) window_.Markers()[marker].HideMarker();
}

void CircuitWinEditing::PauseInstruments() { window_.PauseInstruments(); }

void CircuitWinEditing::ResumeInstruments() { window_.ResumeInstruments(); }

void CircuitWinEditing::ResetToolState() {
  if (window_.Frame().reset_tool_state) window_.Frame().reset_tool_state();
}

bool CircuitWinEditing::PaletteOpen() const {
  const auto& frame = window_.Frame();
  // A frame without a palette_open callback reads as having the palette closed.
  return frame.palette_open && frame.palette_open();
}

void CircuitWinEditing::ShowContextMenu(int mode, int tool, bool switches) {
  const auto& frame = window_.Frame();
  // Without a frame callback, the window shows its own menu at the point of the last right-click.
  if (frame.show_context_menu) {
    frame.show_context_menu(mode, tool, switches);
  } else {
    window_.ShowContextMenuAtClick();
  }
  // The menu ran modally: it is closed now, and the next click is the user's.
  window_.Editing().PopupMenuOpen = false;
}

void CircuitWinEditing::RunCommand(int command) {
  const auto& frame = window_.Frame();
  // Without a frame callback, the command goes to the window's own EvCommand.
  if (frame.run_command) {
    frame.run_command(command);
  } else {
    window_.EvCommand(command);
  }
}

void CircuitWinEditing::EndZoomMode() { window_.SetZoomMode(0); }

void CircuitWinEditing::ShowFrame(bool show) {
  const auto& services = window_.EditingServices();
  if (services.show_frame) services.show_frame(show);
}

std::uint32_t CircuitWinEditing::FunctionCodeWord() const { return window_.FunctionCodeWord(); }

bool CircuitWinEditing::EditPartProperties(int mode, int index, bool open) {
  return window_.EditPartProperties(mode, index, open);
}

void CircuitWinEditing::EditPartAt(SheetPoint raw) { window_.EditPartAt(raw); }

bool CircuitWinEditing::StepFoundItem(int step) { return window_.StepFoundItem(step); }

void CircuitWinEditing::StopFindHighlight() { window_.StopFindHighlight(); }

void CircuitWinEditing::Xor(const FeedbackItem& item) {
  // The ledger is updated and the item drawn together, so the ledger stays in step with what the
  // window shows.
  ledger_.Toggle(item);
  window_.DrawFeedback(item);
}

void CircuitWinEditing::Forget(FeedbackKind kind) {
  // Instead of inverting each item of that kind back, the whole window is redrawn after the ledger
  // drops them.
  ledger_.Forget(kind);
  window_.Redraw();
}

void CircuitWinEditing::WriteCopyBuffer(int which) { window_.WriteCopyBuffer(which); }

void CircuitWinEditing::CopyAreaBitmap(const IntRect& sheet_rect) {
  window_.CopyAsBitmap(sheet_rect);
}

void CircuitWinEditing::SetWaitCursor(bool wait) {
  // Qt stacks override cursors, so each SetWaitCursor(true) needs exactly one matching
  // SetWaitCursor(false).
  if (wait) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

int CircuitWinEditing::CountSheetObjects(std::int32_t kind) const {
  int count = 0;
  // For example, objects whose WindowId() values are 5, 5 and 7 give a count of 2 for kind 5.
  for (SheetObject* object : window_.UndoPorts().CollectSheetObjects()) {
    count += object->WindowId() == kind ? 1 : 0;
  }
  return count;
}

SheetObject* CircuitWinEditing::CopySheetObject(SheetObject* source, std::int32_t kind) {
  SheetObject* made = window_.UndoPorts().CreateSheetObject(kind);
  // A new object is made every time. Its record is copied only when the source exists and has the
  // same kind; otherwise the fresh object, or null if creation failed, is returned unchanged.
  if (!made || !source || source->WindowId() != kind) return made;
  SheetObjectImage record{};
  std::string text;
  // The record travels as a fixed image plus a text string, saved from the source and loaded into
  // the new object.
  source->SaveRecord(record, text);
  made->LoadRecord(record, text);
  return made;
}

void CircuitWinEditing::DeleteSheetObject(SheetObject* object) {
  if (!object) return;
  // A sheet-object window is removed from the book before it is destroyed. A null object does
  // nothing.
  if (auto* window = dynamic_cast<SheetObjectWindow*>(object)) window_.Book().ForgetObject(window);
  object->DestroyAndDelete();
}

bool CircuitWinEditing::UpdatePartSetupDlg(PartKind kind, int part_index, int mode) {
  return window_.UpdatePartSetupDlg(kind, part_index, mode);
}

void CircuitWinEditing::DeleteStaleModelDlgs() { window_.DeleteStaleModelDlgs(); }

}  // namespace zb
