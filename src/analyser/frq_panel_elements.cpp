/*
 * Gives the analyser's front-panel elements their look and places, each function computing its
 * result from its arguments alone. ElementLook picks a single element's label, shape code and
 * pressed state from the settings and interaction state, and the group functions pick the labels.
 * The rest sizes the two floating panels, places them beside the owner window and maps their
 * client origin onto the owner's panel origin. The last pair packs and unpacks the stored panel
 * word.
 */
#include "analyser/frq_panel_elements.h"

#include <algorithm>
#include <cmath>

#include "analyser/frq_control_shapes.h"
#include "analyser/frq_layout.h"

namespace zb {

namespace fs = frq_shape;
namespace fc = frq_control;

namespace {

// lround rounds halves away from zero.
int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

FrqElementLook ElementLook(FrqElement e, const FrqSettings& s, const FrqElementState& st) {
  const bool imp = s.ImpedanceMode, ri = s.RealImagDisplay;
  switch (e) {
    case FrqElement::kModeToggle:
      // The long names appear only while the floating panels are open; the element shows pressed
      // while held.
      if (st.PanelsOpen) return {imp ? "Impedance" : "Frequency", 0x65, st.Held == fc::kModeToggle};
      return {imp ? "Imp" : "Frq", 0x65, st.Held == fc::kModeToggle};
    case FrqElement::kDisplayToggle:
      // The real/imaginary display always shows this toggle pressed.
      if (ri) return {imp ? "Z" : "R/I", 0x45, true};
      return {imp ? "|Z|P" : "G/P", fs::kLabel | (imp ? fs::kRaised : 0), false};
    case FrqElement::kMagScaleCycle: {
      static const char* const kNames[] = {"dB", "Lin", "Log"};
      // Clamped so an out-of-range scale code shows dB or Log instead of indexing past kNames.
      const int m = std::clamp(s.MagnitudeScale, 0, 2);
      return {kNames[m], fs::kLabel | (m == 2 ? fs::kRaised : 0), st.Held == fc::kMagScaleCycle};
    }
    case FrqElement::kCurve1Toggle:
      // The real/imaginary display wins over impedance mode for the label.
      return {ri    ? "Real"
              : imp ? "| Z |"
                    : "Gain",
              fs::kLabel | (imp ? fs::kRaised : 0) | (s.Curve1Shown ? fs::kKeepColour : 0),
              s.Curve1Shown};
    case FrqElement::kCurve2Toggle:
      return {ri ? "Imag" : "Phase",
              fs::kLabel | (ri ? fs::kRaised : 0) | (s.Curve2Shown ? fs::kKeepColour : 0),
              s.Curve2Shown};
    case FrqElement::kPanelToggle:
      return {"S", fs::kLabel, st.PanelsOpen || st.PanelsAttached};
    case FrqElement::kFreqAxisToggle:
      return {s.LogSweep ? "Log" : "Lin", fs::kLabel | (s.LogSweep ? fs::kRaised : 0),
              st.Held == fc::kFreqAxisToggle};
    case FrqElement::kMakeFile:
      // Pressed for as long as the file maker runs.
      return {"MakeFile", fs::kLabel, st.FileMakerRunning};
  }
  // Reached only by a value outside the enumerators.
  return {};
}

FrqGroupLabels SweepGroupLabels(const FrqSettings& s) {
  return {"FREQ", s.LogSweep ? "START" : "CENTER", s.LogSweep ? "STOP" : "SPAN"};
}

FrqGroupLabels ScaleGroupLabels(const FrqSettings& s) {
  // Dividing units follow the linear scale alone; dB and log have their own.
  const char* unit = s.MagnitudeScale == 0   ? "dB/DIV"
                     : s.MagnitudeScale == 2 ? "RANGE"
                     : s.ImpedanceMode       ? "ohm/DIV"
                                             : "Gain/DIV";
  return {s.ImpedanceMode ? "IMP." : "GAIN", unit, "POS."};
}

// The 7 and 25 frame pixels are held fixed: the check panel at Sp 2 is 321 x 79, its client 314 x
// 54.
IntPoint FrqPanelSize(FrqPanel panel, double sp) {
  const bool check = panel == FrqPanel::kCheck;
  const double w = check ? 164 : 95, h = check ? 52 : 122;
  return {Round(w * sp - 7 * (sp - 1)), Round(h * sp - 25 * (sp - 1))};
}

IntPoint FrqPanelClientSize(FrqPanel panel, double sp) {
  const bool check = panel == FrqPanel::kCheck;
  const double w = check ? 164 : 95, h = check ? 52 : 122;
  return {Round((w - 7) * sp), Round((h - 25) * sp)};
}

// Offsets grow with the owner's width over 232 (and height over 134 for the check panel); at 232 x
// 134 the check panel opens at (left - 16, bottom + 7).
IntPoint FrqDefaultPanelPosition(FrqPanel panel, const IntRect& r) {
  const double w = r.Width(), h = r.Height();
  if (panel == FrqPanel::kCheck) {
    return {r.left + static_cast<int>((w / 232 - 1) * 30) - 16,
            r.bottom + 7 - static_cast<int>((h / 134 - 1) * 45)};
  }
  return {r.left + static_cast<int>(w * 0.755) - static_cast<int>((w / 232 - 1) * 40),
          r.top - 22 + static_cast<int>((w / 232 - 1) * 60)};
}

IntPoint FrqPanelViewOrigin(FrqPanel panel, IntPoint o, double sp) {
  const IntPoint d = panel == FrqPanel::kCheck ? IntPoint{-Round(179 * sp), Round(106 * sp)}
                                               : IntPoint{-Round(sp), -Round(37 * sp)};
  // The shared (38, 3) x Sp part matches the sweep group's offset in the layout.
  return {o.x + Round(38 * sp) + d.x, o.y + Round(3 * sp) + d.y};
}

int FrqPanelWord(double tenths, bool panels_open, int panel_mode) {
  // Tenths 15, open, mode 1 give 1500 + 10 + 1 = 1511.
  return static_cast<int>(tenths * 100) + (panels_open ? 10 : 0) + panel_mode;
}

FrqPanelWordParts SplitFrqPanelWord(int word) {
  FrqPanelWordParts p;
  // 1511 splits into 15 tenths, open, mode 1; the tenths are clamped to 5 to 100, and any digit
  // other than 1 reads as closed or as mode 0.
  p.ScaleTenths = std::clamp(word / 100, 5, 100);
  p.OpenPanels = word / 10 % 10 == 1;
  p.PanelMode = word % 10 == 1 ? 1 : 0;
  return p;
}

}  // namespace zb
