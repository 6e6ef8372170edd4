#pragma once
// The tool bar and the parts bar as the application object owns them: which
// gadgets of BarGadgetTable each bar holds, the button size, the shown and
// floating flags, the bar order and the recorded rectangles (always in
// small-button geometry), and the rules that lay the bars out again from
// those records.
#include <array>
#include <cstdint>
#include <vector>

#include "app/bar_gadget_table.h"
#include "app/bar_harbor.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

class ToolBars {
 public:
  // Button states of the gadgets (command buttons only).
  enum ButtonState { kUp = 0, kDown = 1, kIndeterminate = 2 };
  struct GadgetState {
    bool enabled = true;
    int state = kUp;
  };

  void SetHarbor(BarHarbor* harbor) { harbor_ = harbor; }
  bool HasHarbor() const { return harbor_ != nullptr; }

  std::uint8_t LargeButtons = 0;
  std::uint8_t ToolBarShown = 1;
  std::uint8_t PartsBarShown = 1;
  std::int32_t FloatingBar = 0;  // bit 0 the tool bar floats, bit 1 the parts bar
  std::int32_t FastBar = 1;      // 1 the tool bar is placed first, 2 the parts bar
  IntRect ToolBarRect{};
  IntRect PartsBarRect{};

  // Fills both bars with the set of LargeButtons; the parts bar's 2117
  // button takes the place of the tool bar's own.
  void BuildToolBars();
  void LayoutToolBars();
  void PlaceBar(int bar, IntRect rect, int default_width, int default_height, bool floating);
  // Exchanges the button sets and lays the bars out again.
  void ClearBars();
  int ReplaceBarGadget(int insert_index, int remove_index, int sibling_index);
  // Before every layout: a floating bar carries no grip, a docked one gets
  // it back in front.
  void BarLayoutSession(int bar);
  // The user docked (or floated, with kNone) a bar.
  void BarMoved(int bar, DockEdge edge);

  // Oscilloscope (803) and analyser (804) buttons of the small set.
  void SetInstrumentButton(int command, int value);
  int GetInstrumentButton(int command) const;

  // The present rectangles of both bars become the records.
  void RecordBarRects(bool convert);
  static IntRect BarRectToSmall(IntRect rect);
  static IntRect BarRectToLarge(IntRect rect);

  // Commands 2111 and 2117 and the bar part of 2114.
  void CmToolBar();
  void CmPartsBar();
  void CmBigIconsBars();

  // FloatingBar and FastBar as the settings writer computes them from the
  // bars.
  void BarOrderForSettings(std::int32_t& floating, std::int32_t& fast) const;
  // Layout code of the bar record stored in circuit files.
  std::uint16_t LayoutCode() const;

  const std::vector<int>& Gadgets(int bar) const { return gadgets_[Slot(bar)]; }
  bool HasGadget(int bar, int index) const;
  BarDirection Direction(int bar) const { return direction_[Slot(bar)]; }
  // Width and height of a bar laid out in rows and columns.
  IntPoint RectangularDimensions(int bar) const { return rect_dims_[Slot(bar)]; }
  GadgetState& Gadget(int index) { return states_[static_cast<std::size_t>(index)]; }
  const GadgetState& Gadget(int index) const { return states_[static_cast<std::size_t>(index)]; }

  // Indices of the present set.
  int ToolGrip() const { return LargeButtons ? kLargeToolGrip : kSmallToolGrip; }
  int PartsGrip() const { return LargeButtons ? kLargePartsGrip : kSmallPartsGrip; }
  int OwnPartsBarButton() const {
    return LargeButtons ? kLargeToolBarAltSlot : kSmallToolBarAltSlot;
  }
  int PartsBarAltButton() const {
    return LargeButtons ? kLargePartsBarAltButton : kSmallPartsBarAltButton;
  }
  // Default rectangular dimensions of a bar in the present set.
  IntPoint DefaultSize(int bar) const;

 private:
  static std::size_t Slot(int bar) { return bar == kPartsBar ? 1 : 0; }
  void FillBars();
  void SetRectangularDimensions(int bar, int width, int height);
  void InsertDocked(int bar, DockEdge edge);
  void LayoutSession(int bar);
  // The tool bar's 2117 button follows the parts bar: the alternate picture
  // while the parts bar is shown.
  void AlignPartsBarButton();
  // The same-dock order rule: true when the parts bar comes first.
  bool PartsBarFirstInDock(const BarWindowState& tool, const BarWindowState& parts) const;

  BarHarbor* harbor_ = nullptr;
  std::array<std::vector<int>, 2> gadgets_;
  std::array<BarDirection, 2> direction_{BarDirection::kHorizontal, BarDirection::kHorizontal};
  std::array<IntPoint, 2> rect_dims_{};
  std::array<GadgetState, kBarGadgetCount> states_{};
};

// A recorded floating rectangle kept reachable on a screen of size (cx, cy):
// its corner at least 30 pixels inside the screen, no larger than the
// screen, and a rectangle without area takes the default size.
IntRect KeepBarRectOnScreen(const IntRect& rect, IntPoint screen, IntPoint default_size);

}  // namespace zb
