#pragma once
// A floating palette: a small tool window with a short caption and a close
// box over a box of plain buttons, opened at the mouse pointer and kept
// inside the main frame. Its buttons send their commands to the frame.
#include <QWidget>
#include <vector>

#include "app/button_palettes.h"
#include "app/ui/bar_pictures.h"

namespace zb {

class ToolButton;

class TButtonMenu : public QWidget {
  Q_OBJECT

 public:
  // `x`, `y`: the requested position, kPaletteAtPointer for the pointer.
  TButtonMenu(QWidget* frame, int index, bool large, const BarPictures& pictures,
              int x = kPaletteAtPointer, int y = kPaletteAtPointer);

  int Index() const { return index_; }
  // Placement inside the frame, then the window is shown.
  void SetupWindow();
  const std::vector<ToolButton*>& Buttons() const { return buttons_; }
  int CaptionHeight() const;

 signals:
  void CommandChosen(int command);
  void CloseClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QRect CloseBox() const;

  QWidget* frame_;
  int index_;
  int height_, width_;  // used to keep it inside the frame
  int x_, y_;
  std::vector<ToolButton*> buttons_;
  QPoint drag_from_;
  bool dragging_ = false;
};

}  // namespace zb
