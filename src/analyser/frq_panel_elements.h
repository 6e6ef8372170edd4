#pragma once
// The analyser's front-panel elements as they look: each single element's
// label, shape code and pressed state, the group labels, and the floating
// panels' sizes, default places and stored positions.
#include <string>

#include "analyser/frq_settings.h"
#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

enum class FrqElement {
  kModeToggle,
  kDisplayToggle,
  kMagScaleCycle,
  kCurve1Toggle,
  kCurve2Toggle,
  kPanelToggle,
  kFreqAxisToggle,
  kMakeFile,
};

// What decides an element's look besides the settings.
struct FrqElementState {
  int Held = 0;  // the held control's code
  bool PanelsOpen = false;
  bool PanelsAttached = false;
  bool FileMakerRunning = false;
};

struct FrqElementLook {
  std::string Label;
  int Shape = 0;
  bool Pressed = false;
  friend bool operator==(const FrqElementLook&, const FrqElementLook&) = default;
};

FrqElementLook ElementLook(FrqElement element, const FrqSettings& settings,
                           const FrqElementState& state);

// Group labels: the sweep group's row labels (START/STOP or CENTER/SPAN),
// the scale group's title and unit.
struct FrqGroupLabels {
  std::string Title, Row1, Row2;
};
FrqGroupLabels SweepGroupLabels(const FrqSettings& settings);
FrqGroupLabels ScaleGroupLabels(const FrqSettings& settings);

// --- Floating panels.
enum class FrqPanel { kCheck, kOperate };

// The window size at panel scale Sp: round(w Sp - 7 (Sp - 1)) by
// round(h Sp - 25 (Sp - 1)) of the base 164 x 52 (check) or 95 x 122.
IntPoint FrqPanelSize(FrqPanel panel, double panel_scale);
// The area the panel paints: the window size less its frame and caption
// (7 by 25 pixels, the parts that do not scale), which the window system
// adds around it.
IntPoint FrqPanelClientSize(FrqPanel panel, double panel_scale);
// Where a panel with no stored position opens beside the owner's window
// rectangle.
IntPoint FrqDefaultPanelPosition(FrqPanel panel, const IntRect& owner);
// The owner point that lies at the panel's client origin, from the owner's
// panel origin at the panel's scale.
IntPoint FrqPanelViewOrigin(FrqPanel panel, IntPoint owner_origin, double panel_scale);

// The packed panel word the frame keeps: trunc(scale tenths x 100) + 10
// with the panels open + the panel mode.
int FrqPanelWord(double panel_scale_tenths, bool panels_open, int panel_mode);
struct FrqPanelWordParts {
  int ScaleTenths = 15;  // 5 .. 100
  bool OpenPanels = false;
  int PanelMode = 0;
};
FrqPanelWordParts SplitFrqPanelWord(int word);

}  // namespace zb
