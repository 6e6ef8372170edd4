/*
 * Keeps the tool bar and the parts bar: which gadgets each holds, the direction each is laid out
 * in, and where each is placed in the frame's harbour from the stored rectangles and flags.
 * gadgets_ holds two lists of indexes into the bar gadget table; FillBars puts the tool grip's run
 * in the first list and the parts grip's run in the second. Every layout pass adds or drops a
 * bar's leading grip according to its direction before the harbour relays it. Stored rectangles
 * keep small-button geometry and are converted while the large set is in use. Every method that
 * reaches the harbour checks for it first.
 */
#include "app/tool_bars.h"

#include <algorithm>

#include "app/command_ids.h"

namespace zb {
namespace {

// Sizes are taken in 64 bits so the subtraction cannot overflow. A record with no width or no
// height counts as absent.
bool IsEmptyRecord(const IntRect& r) {
  return static_cast<long long>(r.right) - r.left <= 0 ||
         static_cast<long long>(r.bottom) - r.top <= 0;
}

// The index must lie inside the gadget table. Grips count as separators, so a leading grip is
// recognised too.
bool IsSeparator(int index) {
  const BarGadget::Kind k = BarGadgetTable()[static_cast<std::size_t>(index)].kind;
  return k == BarGadget::kSeparator || k == BarGadget::kGrip;
}

// One size of a rectangle converted between button cells of `from` and `to`
// pixels beyond a fixed margin (truncating toward zero, as the stored
// records were written).
std::int32_t ConvertExtent(std::int32_t low, std::int32_t high, int margin, int from, int to) {
  // Example, small to large across with margin 20: left 100 and right 220 give w 100. The new
  // right is then 100 + 20 + 4 × 36 + 4 = 268.
  const long long w = static_cast<long long>(high) - low - margin;
  const long long v = static_cast<long long>(low) + margin + (w / from) * to + w % from;
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// A rectangle without area takes the default size, and neither side may exceed the screen.
// Example: on a 1920-pixel-wide screen, a 200-wide rectangle at left 1950 is moved to left 1890
// and right 2090.
IntRect KeepBarRectOnScreen(const IntRect& rect, IntPoint screen, IntPoint default_size) {
  long long w = static_cast<long long>(rect.right) - rect.left;
  long long h = static_cast<long long>(rect.bottom) - rect.top;
  if (w <= 0 || h <= 0) {
    w = default_size.x;
    h = default_size.y;
  }
  w = std::min<long long>(w, std::max(1, screen.x));
  h = std::min<long long>(h, std::max(1, screen.y));
  // At least the 30 pixels the clamps leave stay on the screen.
  const long long left = std::clamp<long long>(rect.left, 0, std::max(0, screen.x - 30));
  const long long top = std::clamp<long long>(rect.top, 0, std::max(0, screen.y - 30));
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(left + w), static_cast<std::int32_t>(top + h)};
}

IntPoint ToolBars::DefaultSize(int bar) const {
  if (LargeButtons) return bar == kToolBar ? IntPoint{244, 187} : IntPoint{316, 218};
  return bar == kToolBar ? IntPoint{172, 139} : IntPoint{220, 158};
}

bool ToolBars::HasGadget(int bar, int index) const {
  const std::vector<int>& g = gadgets_[Slot(bar)];
  return std::find(g.begin(), g.end(), index) != g.end();
}

void ToolBars::FillBars() {
  gadgets_[0] = BarGadgetRun(ToolGrip());
  gadgets_[1] = BarGadgetRun(PartsGrip());
}

// Swaps the tool bar's own parts-bar button for the alternative one, placing it before the gadget
// that follows the own button.
void ToolBars::BuildToolBars() {
  FillBars();
  const int own = OwnPartsBarButton();
  ReplaceBarGadget(PartsBarAltButton(), own, own + 1);
}

void ToolBars::SetRectangularDimensions(int bar, int width, int height) {
  rect_dims_[Slot(bar)] = {width, height};
  direction_[Slot(bar)] = BarDirection::kRectangular;
}

// The gadget list is adjusted first, so the harbour lays out a list whose grip already matches the
// direction.
void ToolBars::LayoutSession(int bar) {
  BarLayoutSession(bar);
  if (harbor_) harbor_->Relayout(bar);
}

void ToolBars::InsertDocked(int bar, DockEdge edge) {
  // Left and right edges make a vertical bar; top and bottom make a horizontal one.
  direction_[Slot(bar)] = edge == DockEdge::kLeft || edge == DockEdge::kRight
                              ? BarDirection::kVertical
                              : BarDirection::kHorizontal;
  // Docking lays the bar out again in its new direction: the grip comes back.
  BarLayoutSession(bar);
  if (harbor_) harbor_->InsertDocked(bar, edge);
}

void ToolBars::BarMoved(int bar, DockEdge edge) {
  if (edge == DockEdge::kNone) {
    direction_[Slot(bar)] = BarDirection::kRectangular;
  } else {
    direction_[Slot(bar)] = edge == DockEdge::kLeft || edge == DockEdge::kRight
                                ? BarDirection::kVertical
                                : BarDirection::kHorizontal;
  }
  LayoutSession(bar);
}

void ToolBars::BarLayoutSession(int bar) {
  std::vector<int>& g = gadgets_[Slot(bar)];
  if (g.empty()) return;
  // A floating bar laid out again keeps going without its grip: the grip
  // only comes back with a docked direction.
  if (direction_[Slot(bar)] == BarDirection::kRectangular) {
    if (IsSeparator(g.front())) g.erase(g.begin());
  } else if (!IsSeparator(g.front())) {
    // The grip inserted belongs to the bar itself: the tool grip or the parts grip.
    g.insert(g.begin(), bar == kToolBar ? ToolGrip() : PartsGrip());
  }
}

// Works only on the tool bar's list. A refused request (negative, equal or out-of-range indexes)
// returns insert_index unchanged; a completed one returns 0.
int ToolBars::ReplaceBarGadget(int insert_index, int remove_index, int sibling_index) {
  if (insert_index < 0 || remove_index < 0 || insert_index == remove_index ||
      insert_index >= kBarGadgetCount || remove_index >= kBarGadgetCount) {
    return insert_index;
  }
  std::vector<int>& g = gadgets_[0];
  // Removing any earlier copy first keeps the inserted gadget from appearing twice.
  g.erase(std::remove(g.begin(), g.end(), insert_index), g.end());
  // When the sibling is missing, find returns end and the gadget is appended.
  const auto sibling = std::find(g.begin(), g.end(), sibling_index);
  g.insert(sibling, insert_index);
  g.erase(std::remove(g.begin(), g.end(), remove_index), g.end());
  LayoutSession(kToolBar);
  return 0;
}

void ToolBars::AlignPartsBarButton() {
  const int own = OwnPartsBarButton(), alt = PartsBarAltButton();
  // The alternative button belongs in the tool bar exactly while the parts bar is shown. Each
  // branch runs only when the two disagree.
  if (PartsBarShown && !HasGadget(kToolBar, alt)) {
    ReplaceBarGadget(alt, own, own + 1);
  } else if (!PartsBarShown && HasGadget(kToolBar, alt)) {
    ReplaceBarGadget(own, alt, own + 1);
  }
}

void ToolBars::PlaceBar(int bar, IntRect rect, int default_width, int default_height,
                        bool floating) {
  if (!harbor_) return;
  if (floating) {
    const IntPoint screen = harbor_->ScreenSize();
    const long long w = static_cast<long long>(rect.right) - rect.left;
    const long long h = static_cast<long long>(rect.bottom) - rect.top;
    // A corner within 30 pixels of the right edge, or past it, is pulled back to 50 pixels (tool
    // bar) or 80 pixels (parts bar) from that edge, keeping the bar's width; the same happens at
    // the bottom.
    if (rect.left >= screen.x - 30) {
      rect.left = screen.x - (bar == kToolBar ? 50 : 80);
      rect.right =
          static_cast<std::int32_t>(std::clamp<long long>(rect.left + w, INT32_MIN, INT32_MAX));
    }
    if (rect.top >= screen.y - 30) {
      rect.top = screen.y - (bar == kToolBar ? 100 : 70);
      rect.bottom =
          static_cast<std::int32_t>(std::clamp<long long>(rect.top + h, INT32_MIN, INT32_MAX));
    }
    // Records come from files: the clamped rectangle is also kept on the
    // screen, and one without area takes the default size.
    rect = KeepBarRectOnScreen(rect, screen, {default_width, default_height});
    SetRectangularDimensions(bar, rect.Width(), rect.Height());
    LayoutSession(bar);
    harbor_->InsertFloating(bar, {rect.left, rect.top});
    return;
  }
  // A docked bar always takes the default size; the stored rectangle only chooses the edge.
  SetRectangularDimensions(bar, default_width, default_height);
  LayoutSession(bar);
  const IntRect frame = harbor_->FrameRect();
  const long long w = static_cast<long long>(rect.right) - rect.left;
  const long long h = static_cast<long long>(rect.bottom) - rect.top;
  DockEdge edge;
  // A wide rectangle docks at the top or bottom, depending on which half of the frame's height its
  // top lies in. A tall or square one docks left or right, depending on its left. Example: in a
  // frame 1000 high, a 300-by-40 rectangle at top 900 docks at the bottom.
  if (w > h) {
    edge = rect.top < (static_cast<long long>(frame.bottom) - frame.top) / 2 ? DockEdge::kTop
                                                                             : DockEdge::kBottom;
  } else {
    edge = rect.left < (static_cast<long long>(frame.right) - frame.left) / 2 ? DockEdge::kLeft
                                                                              : DockEdge::kRight;
  }
  InsertDocked(bar, edge);
}

void ToolBars::LayoutToolBars() {
  if (!harbor_) return;
  harbor_->Remove(kToolBar);
  harbor_->Remove(kPartsBar);
  const IntPoint tool_size = DefaultSize(kToolBar), parts_size = DefaultSize(kPartsBar);
  auto dock_at_top = [this](int bar, IntPoint size) {
    SetRectangularDimensions(bar, size.x, size.y);
    LayoutSession(bar);
    InsertDocked(bar, DockEdge::kTop);
  };
  // With no record for either bar, each shown bar docks at the top.
  if (IsEmptyRecord(ToolBarRect) && IsEmptyRecord(PartsBarRect)) {
    if (ToolBarShown) dock_at_top(kToolBar, tool_size);
    if (PartsBarShown) dock_at_top(kPartsBar, parts_size);
    return;
  }
  // The records keep small-button geometry; the large set places them grown.
  const IntRect tool_rect = LargeButtons ? BarRectToLarge(ToolBarRect) : ToolBarRect;
  const IntRect parts_rect = LargeButtons ? BarRectToLarge(PartsBarRect) : PartsBarRect;
  auto place_tool = [&] {
    if (!ToolBarShown) return;
    // A bar without a record of its own starts docked at the top.
    if (IsEmptyRecord(ToolBarRect)) {
      dock_at_top(kToolBar, tool_size);
    } else {
      // Bit 1 of FloatingBar marks a floating tool bar; bit 2 marks a floating parts bar.
      PlaceBar(kToolBar, tool_rect, tool_size.x, tool_size.y, (FloatingBar & 1) != 0);
    }
    // Each placement of the tool bar brings its parts-bar button in line with whether the parts
    // bar is shown.
    AlignPartsBarButton();
  };
  auto place_parts = [&] {
    if (!PartsBarShown) return;
    if (IsEmptyRecord(PartsBarRect)) {
      dock_at_top(kPartsBar, parts_size);
    } else {
      PlaceBar(kPartsBar, parts_rect, parts_size.x, parts_size.y, (FloatingBar & 2) != 0);
    }
  };
  // FastBar 1 places the tool bar first; any other value places the parts bar first.
  if (FastBar == 1) {
    place_tool();
    place_parts();
  } else {
    place_parts();
    place_tool();
  }
}

void ToolBars::ClearBars() {
  gadgets_[0].clear();
  gadgets_[1].clear();
  // The button set is flipped before the bars are refilled, so LayoutToolBars already uses the new
  // set when it converts records and picks default sizes.
  LargeButtons = LargeButtons ? 0 : 1;
  FillBars();
  if (PartsBarShown) {
    const int own = OwnPartsBarButton();
    ReplaceBarGadget(PartsBarAltButton(), own, own + 1);
  }
  LayoutToolBars();
}

void ToolBars::SetInstrumentButton(int command, int value) {
  const int index = command == kCmOscilloscope ? kSmallScopeButton
                    : command == kCmAnalyzer   ? kSmallAnalyzerButton
                                               : -1;
  if (index < 0) return;
  // The state is kept with the enabled flag so that it can be asked back.
  GadgetState& s = Gadget(index);
  // kIndeterminate disables the button; any value is held to 0..2 as its state.
  s.enabled = value != kIndeterminate;
  s.state = std::clamp(value, 0, 2);
}

// Commands other than the two instruments answer kIndeterminate.
int ToolBars::GetInstrumentButton(int command) const {
  if (command == kCmOscilloscope) return Gadget(kSmallScopeButton).state;
  if (command == kCmAnalyzer) return Gadget(kSmallAnalyzerButton).state;
  return kIndeterminate;
}

// Only the right and bottom edges change; the top-left corner stays where it is.
IntRect ToolBars::BarRectToSmall(IntRect r) {
  return {r.left, r.top, ConvertExtent(r.left, r.right, 20, 36, 24),
          ConvertExtent(r.top, r.bottom, 29, 36, 24)};
}

IntRect ToolBars::BarRectToLarge(IntRect r) {
  return {r.left, r.top, ConvertExtent(r.left, r.right, 20, 24, 36),
          ConvertExtent(r.top, r.bottom, 29, 24, 36)};
}

void ToolBars::RecordBarRects(bool convert) {
  if (!harbor_) return;
  for (int bar : {kToolBar, kPartsBar}) {
    const BarWindowState s = harbor_->State(bar);
    // A bar with an empty parent rectangle is skipped, so its kept record survives.
    if (s.parent.Width() == 0 && s.parent.Height() == 0) continue;
    IntRect& record = bar == kToolBar ? ToolBarRect : PartsBarRect;
    // Only a rectangle measured now is converted: a kept record is small
    // already.
    record = convert && LargeButtons ? BarRectToSmall(s.parent) : s.parent;
    // Bits are only ever added to FloatingBar here, never cleared.
    if (s.floating) FloatingBar |= bar == kToolBar ? 1 : 2;
  }
}

// With a dock offset from the left, returns true when the parts bar lies right of the tool bar.
// With a dock offset from the top, returns true when it lies below. Otherwise it returns true when
// the parts bar sits at x 0 in a dock at least as tall as it is wide, or at y 0 in a wider dock.
bool ToolBars::PartsBarFirstInDock(const BarWindowState& tool, const BarWindowState& parts) const {
  const IntRect& d = tool.dock;
  if (d.left != 0) return parts.position.x > tool.position.x;
  if (d.top != 0) return parts.position.y > tool.position.y;
  if (d.Height() >= d.Width()) return parts.position.x == 0;
  return parts.position.y == 0;
}

void ToolBars::CmBigIconsBars() {
  if (!harbor_) return;
  RecordBarRects(true);
  const BarWindowState tool = harbor_->State(kToolBar), parts = harbor_->State(kPartsBar);
  // A bar counts as floating only while it is in the harbour.
  const bool tool_floats = tool.in_harbor && tool.floating;
  const bool parts_floats = parts.in_harbor && parts.floating;
  FloatingBar = 0;
  if (tool_floats) {
    // A floating tool bar is placed after the parts bar (FastBar 2); a floating parts bar is
    // placed after the tool bar (FastBar 1).
    FloatingBar = parts_floats ? 3 : 1;
    FastBar = 2;
  } else if (parts_floats) {
    FloatingBar = 2;
    FastBar = 1;
  } else if (tool.in_harbor && parts.in_harbor && tool.edge == parts.edge) {
    // When neither bar floats and the two do not share an edge, FastBar keeps its earlier value.
    FastBar = PartsBarFirstInDock(tool, parts) ? 2 : 1;
  }
  // ClearBars flips the button size and lays both bars out again from the records just taken.
  ClearBars();
}

// Makes the same decision as CmBigIconsBars without changing any state, except that when there is
// no shared dock it reports fast 1.
void ToolBars::BarOrderForSettings(std::int32_t& floating, std::int32_t& fast) const {
  floating = 0;
  fast = 1;
  if (!harbor_) return;
  const BarWindowState tool = harbor_->State(kToolBar), parts = harbor_->State(kPartsBar);
  const bool tool_floats = tool.in_harbor && tool.floating;
  const bool parts_floats = parts.in_harbor && parts.floating;
  if (tool_floats) {
    floating = parts_floats ? 3 : 1;
    fast = 2;
  } else if (parts_floats) {
    floating = 2;
  } else if (tool.in_harbor && parts.in_harbor && tool.edge == parts.edge &&
             PartsBarFirstInDock(tool, parts)) {
    fast = 2;
  }
}

// Examples: the tool bar floating alone gives 12, both bars floating give 32, and the parts bar
// floating alone gives 21. A hidden tool bar adds 10000 and a hidden parts bar adds 20000, so the
// largest code, 30032, fits in 16 bits.
std::uint16_t ToolBars::LayoutCode() const {
  int code = 1;
  std::int32_t floating = 0, fast = 1;
  BarOrderForSettings(floating, fast);
  if (floating & 1) {
    code += 11 + ((floating & 2) ? 20 : 0);
  } else if (floating & 2) {
    code += 20;
  } else if (fast == 2) {
    code += 1;
  }
  if (!ToolBarShown) code += 10000;
  if (!PartsBarShown) code += 20000;
  return static_cast<std::uint16_t>(code);
}

void ToolBars::CmToolBar() {
  if (!harbor_) return;
  if (ToolBarShown) {
    // The rectangles are recorded before removal, in small-button geometry, so the next full
    // layout can place the bar where it was.
    RecordBarRects(true);
    harbor_->Remove(kToolBar);
    ToolBarShown = 0;
    return;
  }
  ToolBarShown = 1;
  LayoutSession(kToolBar);
  // Showing the bar again always docks it at the top, whatever its record says.
  InsertDocked(kToolBar, DockEdge::kTop);
  AlignPartsBarButton();
}

void ToolBars::CmPartsBar() {
  if (!harbor_) return;
  const int own = OwnPartsBarButton(), alt = PartsBarAltButton();
  if (PartsBarShown) {
    RecordBarRects(true);
    harbor_->Remove(kPartsBar);
    PartsBarShown = 0;
    // Hiding the parts bar gives the tool bar its own parts-bar button back; showing it brings in
    // the alternative one.
    if (ToolBarShown && HasGadget(kToolBar, alt)) ReplaceBarGadget(own, alt, own + 1);
  } else {
    InsertDocked(kPartsBar, DockEdge::kTop);
    PartsBarShown = 1;
    if (ToolBarShown && !HasGadget(kToolBar, alt)) ReplaceBarGadget(alt, own, own + 1);
  }
  LayoutSession(kPartsBar);
}

}  // namespace zb
