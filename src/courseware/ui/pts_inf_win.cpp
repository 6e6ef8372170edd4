/*
 * A part-information box: a TInputText of its own kind whose text control never takes focus and
 * whose mouse and key events are passed straight back to the box, so the box acts as one sheet
 * object. Its font is fixed to a small face scaled by the owner's zoom, and its colours come from
 * a colour text over the schematic's background. SaveRecord and LoadRecord round-trip the text,
 * visibility, colour and gap through the text form, and carry the transient flag as a bit of the
 * font's strike_out byte. When SelectState is 0, paint only fills the background colour; otherwise
 * SimpleWin paints.
 */
#include "courseware/ui/pts_inf_win.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "courseware/sheet_geometry.h"
#include "courseware/sheet_object_record.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/edit_text.h"
#include "model/part_kind.h"
#include "platform/cp932.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

constexpr char kFaceName[] = "Microsoft Sans Serif";
constexpr std::int32_t kFontHeight = 8;

FontRecord PartInfoFont() {
  FontRecord font = DefaultTextFont();
  font.height = kFontHeight;
  // The face name is zero-filled first; the copy below leaves out the terminator, so the remaining
  // bytes stay zero.
  font.face_name.fill(0);
  std::memcpy(font.face_name.data(), kFaceName, sizeof(kFaceName) - 1);
  return font;
}

// Low byte red, next green, next blue: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor FromColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Only these types are rerouted; paint, focus and the rest stay with the control.
bool IsMouseOrKey(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

PtsInfWin::PtsInfWin(InstrumentOwner& owner, CoursewareContext& context, IntPoint position)
    : TInputText(owner, context, kKindPartInfoBox, position), font_(PartInfoFont()) {
  edit_ = new TEditText(*this, owner, kKindPartInfoBox);
  edit_->SetBorder(false);
  // Without focus the control takes no typing of its own.
  edit_->setFocusPolicy(Qt::NoFocus);
  edit_->setGeometry(0, 0, kEditWidth, kEditHeight);
  // Everything the control would take goes to this box unchanged.
  edit_->installEventFilter(this);
  edit_->viewport()->installEventFilter(this);
  edit_->setFont(ZoomedFont());
  ApplyColours(kColourText);
  setVisible(shown_);
}

QFont PtsInfWin::ZoomedFont() const {
  QFont font;
  font.setFamilies({QString::fromLatin1(kFaceName), "Sans Serif"});
  // Clamped to at least 1 pixel: if a small zoom scales the height to 0, the font is still 1
  // pixel.
  font.setPixelSize(std::max(1, ZoomedFontHeight(font_.height, Owner().ZoomValue())));
  return font;
}

void PtsInfWin::ApplyColours(std::string_view colour_text) {
  colours_ = ParseColourText(colour_text, Owner().GetBackColor(false));
  edit_->SetTextColor(FromColorRef(colours_.text));
  update();
}

std::string PtsInfWin::GetText() const { return edit_->GetText(kTextLimit); }

void PtsInfWin::SaveRecord(SheetObjectImage& record, std::string& text) {
  SheetObjectRecord r = BaseRecord();
  TextObjectFields f;
  f.text = GetText();
  f.shown = shown_;
  f.colour = colours_.normalised;
  f.gap = gap_;
  // An empty box is stored as a 50 by 12 rectangle at its top-left corner, whatever size it had.
  if (f.text.empty()) {
    r.rect.right = r.rect.left + 50;
    r.rect.bottom = r.rect.top + 12;
  }
  text = FormatTextObjectText(f, false);
  r.font = font_;
  // Only the transient bit changes; the font's other strike_out bits are kept.
  r.font.strike_out = static_cast<std::uint8_t>((r.font.strike_out & ~kTransientFontBit) |
                                                (transient_ ? kTransientFontBit : 0));
  record = r.ToImage();
}

void PtsInfWin::LoadRecord(const SheetObjectImage& record, std::string_view text) {
  const SheetObjectRecord r = SheetObjectRecord::FromImage(record);
  sheet_rect_ = r.rect;
  TextObjectFields f;
  f.colour.clear();
  f.shown = shown_;
  ParseTextObjectText(text, false, f);
  shown_ = f.shown;
  gap_ = f.gap;
  ApplyColours(f.colour);
  // The flag is read from the raw record before sanitising, then the bit is removed from the kept
  // font; SaveRecord puts it back from transient_.
  transient_ = (r.font.strike_out & kTransientFontBit) != 0;
  font_ = SanitisedFont(r.font);
  font_.strike_out &= static_cast<std::uint8_t>(~kTransientFontBit);
  // The text is cut to the same limit that GetText reads with.
  edit_->SetText(CutText(f.text, kTextLimit));
  edit_->setFont(ZoomedFont());
  setVisible(shown_);
  MoveToSheetRect(true);
}

void PtsInfWin::ZoomChanged() {
  edit_->setFont(ZoomedFont());
  MoveToSheetRect(true);
}

bool PtsInfWin::eventFilter(QObject* watched, QEvent* event) {
  // Both the control and its viewport are watched, because mouse events over the text area arrive
  // at the viewport.
  if ((watched == edit_ || watched == edit_->viewport()) && IsMouseOrKey(event->type())) {
    // The control sits at (0, 0), so its positions are this box's too.
    QCoreApplication::sendEvent(this, event);
    // Returning true keeps the control from handling the event itself.
    return true;
  }
  return TInputText::eventFilter(watched, event);
}

void PtsInfWin::mousePressEvent(QMouseEvent* event) {
  // A left press is handed on; presses of other buttons take TInputText's handling.
  if (event->button() == Qt::LeftButton) {
    MarkTouched();
    HandOn(event);
    return;
  }
  TInputText::mousePressEvent(event);
}

// Double clicks of any button are handed on.
void PtsInfWin::mouseDoubleClickEvent(QMouseEvent* event) { HandOn(event); }

void PtsInfWin::paintEvent(QPaintEvent* event) {
  if (SelectState() == 0) {
    QPainter painter(this);
    painter.fillRect(rect(), FromColorRef(colours_.background));
    return;
  }
  SimpleWin::paintEvent(event);
}

}  // namespace zb
