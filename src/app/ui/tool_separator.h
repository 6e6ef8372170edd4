#pragma once
// The etched separator of the bars and the drag grip at the start of a
// docked bar: two raised ribs. In a floating bar a separator is a plain gap.
#include <QWidget>

namespace zb {

class ToolSeparator : public QWidget {
  Q_OBJECT

 public:
  // `size` pixels along the bar; `grip` draws the ribs.
  ToolSeparator(int size, bool grip, QWidget* parent = nullptr);

  // Vertical lines in a horizontal bar, horizontal ones in a vertical bar,
  // none in a bar of rows and columns.
  enum class Across { kHorizontalBar, kVerticalBar, kRectangular };
  void SetAcross(Across across);
  int Size() const { return size_; }
  bool IsGrip() const { return grip_; }
  // A square of its size; as the dock's title bar it gives the title's depth.
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The grip leaves the mouse to the dock, which drags the bar by it.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int size_;
  bool grip_;
  Across across_ = Across::kHorizontalBar;
};

}  // namespace zb
