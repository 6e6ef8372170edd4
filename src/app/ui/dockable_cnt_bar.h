#pragma once
// The gadget window of a bar: the buttons and separators of its gadget list
// in a row (docked at the top or bottom), a column (left or right) or rows
// and columns (floating), inside a one-pixel raised frame. The grip is not
// laid out here: the dock shows it as its title bar.
#include <QWidget>
#include <map>

#include "app/tool_bars.h"
#include "app/ui/bar_pictures.h"

namespace zb {

class ToolButton;
class ToolSeparator;

// What a floating bar's frame adds around its gadgets in the recorded
// rectangles (the margins of the button-size conversion).
inline constexpr int kFloatingFrameWidth = 20;
inline constexpr int kFloatingFrameHeight = 29;

class DockableCntBar : public QWidget {
  Q_OBJECT

 public:
  DockableCntBar(int bar, ToolBars& bars, const BarPictures& pictures, QWidget* parent = nullptr);

  int Bar() const { return bar_; }
  // Takes the bar's gadget list, direction and dimensions anew.
  void Rebuild();
  // Enabled flags and button states from the gadget table.
  void ApplyStates();
  // The grip gadget in front of the list, or null.
  ToolSeparator* Grip() const { return grip_; }
  ToolButton* ButtonOf(int command) const;
  QSize sizeHint() const override;
  // A docked bar may be cut along its edge: the frame never grows for it.
  QSize minimumSizeHint() const override;

 signals:
  void CommandChosen(int command);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* GadgetWidget(int index);
  // Places the gadgets; `wrap_width` is the width rows wrap at. Returns the
  // size the bar needs.
  QSize Layout(int wrap_width, bool move);
  // Rows of a floating bar wrap at its rectangular width.
  int WrapWidth() const;

  int bar_;
  ToolBars& bars_;
  const BarPictures& pictures_;
  std::map<int, QWidget*> widgets_;  // by table index, made on first use
  std::vector<int> shown_;           // table indices laid out
  ToolSeparator* grip_ = nullptr;
};

}  // namespace zb
