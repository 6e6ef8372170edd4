/*
 * Implements the window shared by all sheet objects. It keeps its rectangle in sheet units and
 * turns that into widget geometry at the owner's zoom and scroll origin, and idle polling
 * re-places it whenever either of those changes. The probe label kind is the exception: it holds
 * CP932 text and sizes itself to that text. Mouse and key events are sent on to the schematic
 * window with g_message_source set while they are handled, so the receiver can ask
 * MessageSourceObject which object sent them. Removal goes through DestroyAndDelete, which unlinks
 * the object at once and defers deletion; the destructor unlinks only if that never ran.
 */
#include "courseware/ui/simple_win.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "courseware/sheet_geometry.h"
#include "model/part_kind.h"
#include "partlib/definition_text.h"
#include "platform/cp932.h"
#include "schematic/edit_controller.h"
#include "schematic/schematic_ids.h"
#include "schematic/sheet_object_book.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

// Non-null only during a HandOn send, and cleared whenever the object it names is destroyed, so it
// never names a deleted window.
SimpleWin* g_message_source = nullptr;

constexpr QColor kSelectedFrame(255, 160, 0);
constexpr QColor kLabelBackground(255, 255, 200);
// The label's buffer holds 126 bytes and its end.
constexpr std::size_t kLabelTextLimit = 126;
// "ＭＳ Ｐゴシック"
constexpr char kLabelFace[] =
    "\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf";
constexpr QColor kCopyDragFrame(128, 128, 128);

// Only these keys reach the schematic window from an object that has focus; every other key is
// swallowed here.
bool IsForwardedKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Escape || key == Qt::Key_M || key == Qt::Key_R;
}

}  // namespace

SimpleWin* MessageSourceObject() { return g_message_source; }

SimpleWin::SimpleWin(InstrumentOwner& owner, CoursewareContext& context, std::int32_t kind,
                     IntPoint position)
    : QWidget(owner.InstrumentParent()), owner_(owner), context_(context), kind_(kind) {
  const IntPoint size = InitialObjectSize(kind);
  // Position plus the kind's initial size; for example, (100, 40) with a size of (60, 20) gives
  // the rectangle (100, 40)-(160, 60).
  sheet_rect_ = {position.x, position.y, position.x + size.x, position.y + size.y};
  id_ = owner.Model().Ids.NextId();
  setAttribute(Qt::WA_NoSystemBackground, false);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  // No repaint is needed, since a newly made child widget is not shown yet.
  MoveToSheetRect(false);
}

SimpleWin* SimpleWin::MakeProbeLabel(InstrumentOwner& owner, CoursewareContext& context,
                                     IntPoint position, std::string_view text) {
  // An empty text makes no window at all, matching SetLabelText, which destroys a label given an
  // empty text.
  if (text.empty()) return nullptr;
  auto* label = new SimpleWin(owner, context, kKindProbeLabel, position);
  // The label stands where the mouse was, unscaled: only the scroll origin
  // comes off.
  const IntPoint origin = owner.GetScrollOrigin(false);
  label->move(position.x - origin.x, position.y - origin.y);
  // Clicks fall through the label to whatever lies under it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Called after the move because SetLabelText only resizes and leaves the position alone.
  label->SetLabelText(text);
  label->show();
  return label;
}

QFont SimpleWin::LabelFont() {
  QFont font;
  font.setFamilies({QString::fromUtf8(kLabelFace), "Noto Sans CJK JP", "IPAPGothic", "IPAGothic",
                    "VL PGothic", "Sans Serif"});
  font.setPixelSize(12);
  return font;
}

void SimpleWin::SetLabelText(std::string_view cp932) {
  // Only the probe label kind keeps text; every other kind ignores the call.
  if (kind_ != kKindProbeLabel) return;
  if (cp932.empty()) {
    // The label deletes itself, so a caller's pointer now names an object whose deletion is
    // pending.
    DestroyAndDelete();
    return;
  }
  label_text_ = CutText(cp932, kLabelTextLimit);
  const QFontMetrics m(LabelFont());
  const QSize extent =
      m.size(Qt::TextSingleLine, QString::fromStdString(platform::Cp932ToUtf8(label_text_)));
  // The extra pixels hold the 1-pixel border and the text offset of (2, 1); for example, text
  // measuring 40 x 14 gives a 45 x 18 window.
  resize(extent.width() + 5, extent.height() + 4);
}

SimpleWin::~SimpleWin() {
  if (g_message_source == this) g_message_source = nullptr;
  // An object already destroyed was forgotten then; the schematic window
  // may be gone by now.
  if (destroyed_) return;
  // Reached only by an object that was never destroyed, while its owner is still expected to
  // exist.
  owner_.Editing().RemoveFromList(this, true);
  owner_.Book().ForgetObject(this);
}

void SimpleWin::DestroyAndDelete() {
  // Repeated calls do nothing, which also keeps the destructor from unlinking the object a second
  // time.
  if (destroyed_) return;
  destroyed_ = true;
  if (g_message_source == this) g_message_source = nullptr;
  // Forgotten before it is hidden and queued for deletion, so the book no longer hands it out.
  owner_.Book().ForgetObject(this);
  hide();
  // Gone from the drawing area's children at once; deleted once the events
  // that may still name it are over.
  setParent(nullptr);
  deleteLater();
}

SheetObjectRecord SimpleWin::BaseRecord() const {
  SheetObjectRecord r;
  r.rect = sheet_rect_;
  // The base record carries only the rectangle; the font stays zeroed.
  r.font = {};
  return r;
}

void SimpleWin::SaveRecord(SheetObjectImage& record, std::string& text) {
  record = BaseRecord().ToImage();
  text.clear();
}

void SimpleWin::LoadRecord(const SheetObjectImage& record, std::string_view /*text*/) {
  // Only the rectangle comes from the record; the kind and identifier stay as they are.
  sheet_rect_ = SheetObjectRecord::FromImage(record).rect;
  MoveToSheetRect(true);
}

bool SimpleWin::IsSameRecord(const SheetObjectImage& record, std::string_view text) {
  SheetObjectImage mine{};
  std::string my_text;
  // The comparison runs against a fresh save through the virtual SaveRecord, so each kind compares
  // its own fields.
  SaveRecord(mine, my_text);
  // Bytes 16-19 are the text slot, which means nothing.
  return std::equal(record.begin(), record.begin() + 16, mine.begin()) &&
         std::equal(record.begin() + 20, record.end(), mine.begin() + 20) && text == my_text;
}

void SimpleWin::SetSheetRect(const IntRect& rect) {
  sheet_rect_ = rect;
  // Virtual, so kinds that size themselves (graph boxes) place the window their own way.
  PlaceWindow();
}

void SimpleWin::MoveToSheetRect(bool repaint) {
  const IntRect r = PlaceSheetRect(sheet_rect_, owner_.GetScrollOrigin(false), owner_.ZoomValue());
  // Width and height are at least 1, so a rectangle that shrinks to zero pixels at a small zoom
  // still gives a valid widget.
  setGeometry(r.left, r.top, std::max(r.Width(), 1), std::max(r.Height(), 1));
  if (repaint) update();
}

void SimpleWin::MoveToSheetOrigin(int pixel_width, int pixel_height, bool repaint) {
  const IntRect r = PlaceSheetRect(sheet_rect_, owner_.GetScrollOrigin(false), owner_.ZoomValue());
  // Only the top-left corner comes from the sheet rectangle; the caller chooses the pixel size.
  setGeometry(r.left, r.top, std::max(pixel_width, 1), std::max(pixel_height, 1));
  if (repaint) update();
}

void SimpleWin::IdleAction() {
  // An object that was destroyed is only waiting to be deleted and does no more idle work.
  if (destroyed_) return;
  IdleTick();
  const IntPoint origin = owner_.GetScrollOrigin(false);
  // zoom_seen_ starts at 0, so the first idle call runs ZoomChanged and PlaceWindow unless the
  // owner's zoom is itself 0.
  if (owner_.ZoomValue() != zoom_seen_) {
    zoom_seen_ = owner_.ZoomValue();
    // The origin is recorded as well, so a scroll that comes with the zoom change does not
    // re-place the window a second time.
    origin_seen_ = origin;
    ZoomChanged();
    PlaceWindow();
  } else if (origin != origin_seen_) {
    origin_seen_ = origin;
    PlaceWindow();
  }
}

int SimpleWin::SelectState() const { return owner_.Editing().TextSelectState(this); }

void SimpleWin::PaintFrame(QPainter& painter, const QRect& area) const {
  const int state = SelectState();
  // Shrunk by one pixel because a 1-pixel rectangle outline would otherwise fall outside the
  // widget on the right and bottom.
  const QRect edge = area.adjusted(0, 0, -1, -1);
  if (state == 2) {
    painter.setPen(QColor(255, 0, 0));
    painter.drawRect(edge);
  } else if (state == 3) {
    painter.setPen(kSelectedFrame);
    painter.drawRect(edge);
  } else if (state < 0 && (-state) % 10 == 4) {
    // A copy drag shows a grey frame on the original.
    painter.setPen(kCopyDragFrame);
    painter.drawRect(edge);
  }
}

void SimpleWin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (kind_ == kKindProbeLabel) {
    // The label's border, then its text at (2, 1).
    painter.fillRect(rect(), kLabelBackground);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(LabelFont());
    painter.drawText(QRect(2, 1, width() - 2, height() - 1), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(platform::Cp932ToUtf8(label_text_)));
    return;
  }
  // Only a selected object is painted white; otherwise nothing fills the background, since
  // automatic filling is off.
  if (SelectState() != 0) painter.fillRect(rect(), Qt::white);
  PaintFrame(painter, rect());
}

void SimpleWin::HandOn(QEvent* event) {
  // Mouse events go to the drawing area in its own coordinates; every other event goes to the
  // owner's widget.
  QWidget* target = owner_.InstrumentParent();
  g_message_source = this;
  if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
    // A press at (5, 3) in a window placed at (100, 40) reaches the drawing area as (105, 43).
    const QPointF at = mapTo(target, mouse->position().toPoint());
    QMouseEvent mapped(mouse->type(), at, mapToGlobal(mouse->position()), mouse->button(),
                       mouse->buttons(), mouse->modifiers());
    // sendEvent is synchronous, so the source pointer holds for the whole of the handling and is
    // cleared right after.
    QCoreApplication::sendEvent(target, &mapped);
  } else if (auto* key = dynamic_cast<QKeyEvent*>(event)) {
    // The key alone: its character belongs where it was typed, and the
    // schematic window would type it into the focused text or start a new
    // one with it.
    QKeyEvent bare(key->type(), key->key(), key->modifiers(), QString(), key->isAutoRepeat(),
                   static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(owner_.Widget(), &bare);
  } else {
    QCoreApplication::sendEvent(owner_.Widget(), event);
  }
  g_message_source = nullptr;
}

bool SimpleWin::RoutePress(QMouseEvent* event) {
  EditController& edit = owner_.Editing();
  const int active = edit.GetActiveKind();
  // While a tool for placing a sheet-object kind is active, the press is always consumed; pass
  // only decides whether the schematic window sees it. For example, with the text box tool active,
  // a press on an answer box is consumed and not handed on.
  if (active >= kKindTextBox && active <= kKindGraph) {
    bool pass = false;
    switch (active) {
      case kKindTextBox:
        pass = kind_ != kKindAnswerBox && kind_ != kKindCommandButton;
        break;
      case kKindAnswerBox:
        pass = kind_ != kKindCommandButton;
        break;
      case kKindPicture:
      case kKindCommandButton:
        pass = true;
        break;
      case kKindGraph:
        pass = kind_ == kKindGraph;
        break;
      default:
        break;
    }
    if (pass) HandOn(event);
    return true;
  }
  // The schematic window is in the middle of an operation, so the press goes to it whatever the
  // tool is.
  if (!edit.IsIdle()) {
    HandOn(event);
    return true;
  }
  // The delete and move tools reach only text boxes through here; presses on every other kind are
  // swallowed.
  if (edit.CurrentTool == kToolDelete || edit.CurrentTool == kToolMove) {
    if (kind_ == kKindTextBox) HandOn(event);
    return true;
  }
  if (edit.CurrentTool == kToolSettings) {
    // A settings dialog that reports 1 marks the model as modified.
    if (OpenSettings() == 1) owner_.Model().Modified = 1;
    return true;
  }
  // false leaves it to mousePressEvent to hand the press on for the arrow tool.
  return false;
}

void SimpleWin::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Set for every left press, so the next loss of focus takes an undo snapshot.
    MarkTouched();
    if (!RoutePress(event)) {
      // The arrow tool selects the object through the schematic window.
      HandOn(event);
    }
    return;
  }
  // Buttons other than the left one go straight on, with no routing.
  HandOn(event);
}

void SimpleWin::mouseMoveEvent(QMouseEvent* event) {
  const EditController& edit = owner_.Editing();
  // The arrow cursor when the schematic window is idle; otherwise the drawing area's cursor for
  // the current operation.
  setCursor(edit.IsIdle() ? Qt::ArrowCursor : owner_.InstrumentParent()->cursor());
  HandOn(event);
}

void SimpleWin::mouseReleaseEvent(QMouseEvent* event) { HandOn(event); }

void SimpleWin::mouseDoubleClickEvent(QMouseEvent* event) { HandOn(event); }

void SimpleWin::keyPressEvent(QKeyEvent* event) {
  if (IsForwardedKey(event->key())) HandOn(event);
}

void SimpleWin::keyReleaseEvent(QKeyEvent* event) {
  if (IsForwardedKey(event->key())) HandOn(event);
}

void SimpleWin::FocusLeft() {
  // At most one snapshot per period of focus, and only if the object was pressed during it.
  if (touched_) owner_.TakeUndoSnapshot();
  touched_ = false;
}

void SimpleWin::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  FocusLeft();
}

}  // namespace zb
