#pragma once
// BarGadgetTable: every gadget of both button sets of the tool bar and the
// parts bar, made once. In a set the tool bar takes the run that starts at
// its grip and the parts bar the run after the next empty entry.
#include <span>
#include <vector>

namespace zb {

struct BarGadget {
  enum Kind { kEmpty, kButton, kSeparator, kGrip };
  Kind kind = kEmpty;
  int picture = 0;  // button: picture id
  int command = 0;  // button: command id
  int size = 0;     // separator and grip: pixels
};

inline constexpr int kBarGadgetCount = 143;

// Indices the layout rules use.
inline constexpr int kLargeToolGrip = 0;
inline constexpr int kLargePartsGrip = 26;
inline constexpr int kSmallToolGrip = 75;
inline constexpr int kSmallPartsGrip = 101;
inline constexpr int kLargeToolBarAltSlot = 17;  // the tool bar's own 2117 button
inline constexpr int kSmallToolBarAltSlot = 92;
inline constexpr int kLargePartsBarAltButton = 66;
inline constexpr int kSmallPartsBarAltButton = 141;
inline constexpr int kSmallScopeButton = 82;
inline constexpr int kSmallAnalyzerButton = 83;

std::span<const BarGadget> BarGadgetTable();

// The run of indices from `start` up to the next empty entry.
std::vector<int> BarGadgetRun(int start);

// The size of a bar picture of the large (32 x 32) or small (20 x 20) set.
struct PictureSize {
  int width;
  int height;
};
PictureSize BarPictureSize(int picture, bool large);

}  // namespace zb
