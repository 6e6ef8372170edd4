/*
 * Builds and runs a floating palette window. The constructor looks up the palette's spec by index,
 * makes one plain ToolButton per command and lays them out row by row in a grid of equal cells
 * under a short caption strip. Each button's click is queued into CommandChosen, so the receiver
 * handles the command after the click has finished. SetupWindow places and shows the window.
 * paintEvent draws the caption and close box by hand, and the mouse handlers turn a press on the
 * close box into CloseClicked and a press on the rest of the caption into a drag.
 */
#include "app/ui/button_menu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "app/command_table.h"
#include "app/ui/tool_button.h"
#include "common/ui/on_screen.h"

namespace zb {

// Frameless, so the caption, close box and border all come from paintEvent and the mouse handlers
// below.
TButtonMenu::TButtonMenu(QWidget* frame, int index, bool large, const BarPictures& pictures, int x,
                         int y)
    : QWidget(frame, Qt::Tool | Qt::FramelessWindowHint),
      frame_(frame),
      index_(index),
      x_(x),
      y_(y) {
  const ButtonPaletteSpec& spec = ButtonPalettes()[static_cast<std::size_t>(index)];
  height_ = large ? spec.large_height : spec.small_height;
  width_ = large ? spec.large_width : spec.small_width;
  setWindowTitle(QString());
  const int count = static_cast<int>(spec.buttons.size());
  // Rounds up: 10 buttons in 3 rows give (10 + 2) / 3 = 4 columns. spec.rows must not be zero.
  const int columns = (count + spec.rows - 1) / spec.rows;
  const int caption = CaptionHeight();
  int cell_w = 0, cell_h = 0;
  for (int command : spec.buttons) {
    auto* b = new ToolButton(pictures.Picture(PalettePictureId(command, large), large), command,
                             ToolButton::Look::kPlain, this);
    if (const char* hint = CommandHint(command)) {
      b->setToolTip(QString::fromUtf8(hint));
      b->setStatusTip(QString::fromUtf8(hint));
    }
    // Disabled until the command enabling runs.
    b->setEnabled(false);
    connect(
        b, &QAbstractButton::clicked, this, [this, command] { emit CommandChosen(command); },
        Qt::QueuedConnection);
    // Every cell takes the largest size hint seen, so all buttons get one common size.
    cell_w = std::max(cell_w, b->sizeHint().width());
    cell_h = std::max(cell_h, b->sizeHint().height());
    buttons_.push_back(b);
  }
  // Button i goes to column i % columns and row i / columns. With 4 columns, button 5 lands in
  // column 1, row 1. The extra 1 skips the border, and the rows start below the caption.
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<std::size_t>(i)]->setGeometry(
        1 + (i % columns) * cell_w, caption + 1 + (i / columns) * cell_h, cell_w, cell_h);
  }
  // The + 2 leaves one border pixel on each side.
  setFixedSize(columns * cell_w + 2, caption + spec.rows * cell_h + 2);
}

// Integer arithmetic: 19 * 58 = 1102, and 1102 / 100 = 11 pixels.
int TButtonMenu::CaptionHeight() const {
  // 58 % of a normal caption.
  return 19 * 58 / 100;
}

QRect TButtonMenu::CloseBox() const {
  const int h = CaptionHeight();
  // A square of side h - 1 at the right end of the caption, inside the border. With h = 11 and a
  // width of 100, the box is at x 88, y 1 and is 10 by 10.
  return {width() - h - 1, 1, h - 1, h - 1};
}

void TButtonMenu::SetupWindow() {
  const QRect f = frame_->frameGeometry();
  const IntRect frame{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  const QPoint pointer = QCursor::pos();
  // The pointer is used only when both coordinates are kPaletteAtPointer; otherwise the stored
  // position is the request.
  const IntPoint asked = x_ == kPaletteAtPointer && y_ == kPaletteAtPointer
                             ? IntPoint{pointer.x(), pointer.y()}
                             : IntPoint{x_, y_};
  // Placement uses the spec's width and height, not the fixed size set in the constructor.
  // MoveOntoScreen then pulls the result back onto a screen.
  const IntPoint at = PlacePalette(frame, asked, height_, width_);
  move(at.x, at.y);
  MoveOntoScreen(*this);
  show();
  raise();
}

void TButtonMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Button));
  const int h = CaptionHeight();
  p.fillRect(QRect(1, 1, width() - 2, h - 1), pal.color(QPalette::Highlight));
  const QRect box = CloseBox();
  p.fillRect(box, pal.color(QPalette::Button));
  p.setPen(pal.color(QPalette::ButtonText));
  p.drawLine(box.left() + 2, box.top() + 2, box.right() - 2, box.bottom() - 2);
  p.drawLine(box.left() + 2, box.bottom() - 2, box.right() - 2, box.top() + 2);
  p.setPen(pal.color(QPalette::Dark));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TButtonMenu::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The close box lies inside the caption strip, so it must be tested before the drag case.
  if (CloseBox().contains(event->position().toPoint())) {
    emit CloseClicked();
    return;
  }
  if (event->position().y() < CaptionHeight()) {
    dragging_ = true;
    // The pointer's offset from the window's top-left corner, so that a move keeps the same point
    // of the window under the pointer.
    drag_from_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
}

void TButtonMenu::mouseMoveEvent(QMouseEvent* event) {
  // Any move without the left button held ends the drag, which also covers a release the widget
  // never saw.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - drag_from_);
  } else {
    dragging_ = false;
  }
}

}  // namespace zb
