#pragma once
// The arithmetic of the printed circuit page and of its preview: the page's
// logical extent at a print ratio, the layout unit of the instrument row and
// where each oscilloscope and analyser goes in it, and the preview's ratio and
// enlargement steps. The printout and the preview window only execute these.
#include <array>
#include <string>
#include <vector>

#include "common/int_rect.h"

namespace zb {

inline constexpr int kPrintRatioDefault = 10;
// The instrument row is always drawn at this ratio, whatever the schematic's.
inline constexpr int kInstrumentRowRatio = 5;
// Bit 4 of an enlargement value: the other kind is printed beside it.
inline constexpr int kEnlargeKeepOther = 16;

// A ratio from the settings held to 1..30 (anything not finite gives 10), so
// that no ratio of 0 or below reaches a division.
int HeldPrintRatio(double ratio);
// An enlargement value held to those the program makes (0, 1, 2, 17, 18);
// anything else from an edited settings file is 0.
int HeldPrintEnlarge(int value);

struct PrintExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const PrintExtent&, const PrintExtent&) = default;
};
// The logical extent that fills a page of `page_width` x `page_height`
// device pixels at `dpi_x` x `dpi_y`: one logical unit is one screen pixel
// at 96 dots per inch, enlarged by ratio / 10.
PrintExtent PrintWindowExtent(int page_width, int page_height, int dpi_x, int dpi_y, double ratio);
// One layout unit of the instrument row in logical units of a page whose
// height is `page_height` device pixels at `dpi_x` horizontal resolution.
double PrintLayoutUnit(int page_height, int dpi_x);

// The two slots of one instrument kind: whether a window exists and whether
// it is shown.
struct InstrumentSlots {
  std::array<bool, 2> exists{};
  std::array<bool, 2> visible{};
  int Count() const { return (exists[0] ? 1 : 0) + (exists[1] ? 1 : 0); }
};

struct InstrumentRowItem {
  bool analyser = false;
  int slot = 0;
  int x = 0;  // layout units right of the page origin
  int y = 0;  // layout units below it
  double enlargement = 1.0;
  friend bool operator==(const InstrumentRowItem&, const InstrumentRowItem&) = default;
};

struct InstrumentRowPlan {
  std::vector<InstrumentRowItem> items;  // in drawing order
  // The enlargement values afterwards: on a portrait page an enlarged
  // instrument clears the other kind's value.
  int osc_enlarge = 0;
  int frq_enlarge = 0;
};

// Which instruments the row prints, where and how large.
InstrumentRowPlan PlanInstrumentRow(bool portrait, const InstrumentSlots& scopes,
                                    const InstrumentSlots& analysers, int osc_enlarge,
                                    int frq_enlarge);

// The preview's ratio buttons.
double ShrinkPrintRatio(double ratio);
double EnlargePrintRatio(double ratio);
bool CanShrinkPrintRatio(double ratio);
bool CanEnlargePrintRatio(double ratio);
// "倍率  %3.1f" with ratio x 0.1.
std::string PrintRatioText(double ratio);

// When the preview opens: an enlargement naming an empty slot moves to the
// other slot of its kind or ends, and two enlargements that would each
// fill the page leave only the oscilloscope's. `scopes` and `analysers` say
// which slots hold a window.
void NormalisePrintEnlarge(int& osc_enlarge, int& frq_enlarge, const std::array<bool, 2>& scopes,
                           const std::array<bool, 2>& analysers);
// One press of the enlargement button of a kind: `own` steps through its
// slots and off; `other` is the other kind's value.
void StepPrintEnlarge(int& own, int& other, const std::array<bool, 2>& slots);

// The preview page inside a client of `client_width` x `client_height`, for
// a page of `page_width` x `page_height` device pixels: 15 pixels from the
// top left, as large as fits with the page's proportions.
IntRect PreviewPageRect(int client_width, int client_height, int page_width, int page_height);

}  // namespace zb
