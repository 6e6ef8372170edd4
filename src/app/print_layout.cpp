/*
 * Pure arithmetic for printing the circuit page and its preview; nothing here draws. Ratios and
 * enlargement values read from the settings are first held to the values the program makes, and
 * every calculation works on those held values. An enlargement value keeps a slot number in its
 * low four bits and the keep-other flag in bit 4, which Has, StepPrintEnlarge and
 * NormalisePrintEnlarge read and update.
 */
#include "app/print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/command_ids.h"

namespace zb {

namespace {

// a x b / c rounded to the nearest integer, halves away from zero (MulDiv).
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  // A zero divisor gives 0 instead of a division. Example: 4960, 96 and 600 give 793.6, rounded to
  // 794.
  return c == 0 ? 0 : std::llround(static_cast<double>(a) * static_cast<double>(b) / c);
}

// Only the low four bits are compared, so 17 matches slot 1 and 18 matches slot 2 regardless of
// the keep-other bit.
bool Has(int value, int slot) { return (value & 15) == slot; }

// The first slot that holds a window, as an enlargement value.
int FirstSlot(const std::array<bool, 2>& slots) {
  if (slots[0]) return kEnlargeKeepOther + 1;
  if (slots[1]) return kEnlargeKeepOther + 2;
  return 0;
}

}  // namespace

int HeldPrintRatio(double ratio) {
  if (!std::isfinite(ratio)) return kPrintRatioDefault;
  // The value is truncated before it is clamped. Examples: 12.7 gives 12, 0.4 gives 1, and 45
  // gives 30.
  return static_cast<int>(std::clamp(std::trunc(ratio), static_cast<double>(kPrintRatioMin),
                                     static_cast<double>(kPrintRatioMax)));
}

int HeldPrintEnlarge(int value) {
  switch (value) {
    case 0:
    case 1:
    case 2:
    case kEnlargeKeepOther + 1:
    case kEnlargeKeepOther + 2:
      return value;
    default:
      return 0;
  }
}

PrintExtent PrintWindowExtent(int page_width, int page_height, int dpi_x, int dpi_y, double ratio) {
  // Example: a page 4960 pixels wide at 600 dpi and ratio 20. MulDiv gives 794, the scale is 0.5,
  // and the width is 397.
  const double scale = 10.0 / HeldPrintRatio(ratio);
  const auto axis = [scale](int pixels, int dpi) {
    return dpi > 0 ? static_cast<int>(std::trunc(MulDiv(pixels, 96, dpi) * scale)) : 0;
  };
  return {axis(page_width, dpi_x), axis(page_height, dpi_y)};
}

double PrintLayoutUnit(int page_height, int dpi_x) {
  if (dpi_x <= 0) return 0.0;
  return page_height * (1.0 / 3388.0) * (300.0 / dpi_x);
}

InstrumentRowPlan PlanInstrumentRow(bool portrait, const InstrumentSlots& scopes,
                                    const InstrumentSlots& analysers, int osc_enlarge,
                                    int frq_enlarge) {
  InstrumentRowPlan plan;
  int osc = HeldPrintEnlarge(osc_enlarge);
  int frq = HeldPrintEnlarge(frq_enlarge);
  const double big = portrait ? 2.0 : 1.8;
  // The counter starts from the windows that exist, not the shown ones, so
  // a hidden oscilloscope keeps its place free.
  int t = portrait ? scopes.Count() - 1 : 0;
  // On portrait pages the counter runs down, on landscape pages up, one step for each instrument
  // placed.
  const auto next = [&t, portrait] { t += portrait ? -1 : 1; };

  // Scopes are always placed on landscape pages. On portrait pages they are placed only when no
  // analyser is enlarged or when the scope value keeps the other kind.
  if (!portrait || frq == 0 || (osc & kEnlargeKeepOther)) {
    for (int i = 0; i < 2; ++i) {
      if (!scopes.exists[i] || !scopes.visible[i]) continue;
      InstrumentRowItem item{false, i, 0, 0, 1.0};
      if (osc != 0) {
        // When an enlargement is set, only the slot it names is printed.
        if (!Has(osc, i + 1)) continue;
        item.enlargement = big;
        item.x = portrait ? 80 : 180;
        item.y = portrait ? 1280 : 1410;
        // Clearing the analyser value makes the portrait test below fail, so no analyser is
        // printed, and the plan reports the value as 0.
        if (portrait) frq = 0;
      } else {
        // Example: portrait with two scopes. t starts at 1, so slot 0 goes at y 1280; next() then
        // makes t 0, so slot 1 goes at y 1720.
        item.x = portrait ? 80 : 80 + 740 * t;
        item.y = portrait ? 1720 - 440 * t : 1720;
      }
      next();
      plan.items.push_back(item);
    }
  }
  if (!portrait || osc == 0 || (frq & kEnlargeKeepOther)) {
    // Example: two portrait scopes leave t at -1, and two analysers raise it to 1. The analysers
    // then take y 1280 and 1720, the same rows as the scopes, at x 768 beside them.
    if (portrait) t += analysers.Count();
    for (int i = 0; i < 2; ++i) {
      if (!analysers.exists[i] || !analysers.visible[i]) continue;
      InstrumentRowItem item{true, i, 0, 0, 1.0};
      if (frq != 0) {
        if (!Has(frq, i + 1)) continue;
        item.enlargement = big;
        item.x = portrait ? 80 : 1680;
        item.y = portrait ? 1280 : 1410;
        if (portrait) osc = 0;
      } else if (portrait) {
        item.x = osc == 0 ? 768 : 80;
        item.y = 1720 - 440 * t;
      } else {
        // With no scope enlarged, analysers continue the scopes' run 740 units apart, because t
        // has counted each scope placed. With a scope enlarged, they go at 1560 and 2300 by slot.
        item.x = osc == 0 ? 80 + 740 * t : 1560 + 740 * i;
        item.y = 1720;
      }
      next();
      plan.items.push_back(item);
    }
  }
  plan.osc_enlarge = osc;
  plan.frq_enlarge = frq;
  return plan;
}

double ShrinkPrintRatio(double r) {
  if (!std::isfinite(r)) return kPrintRatioDefault;
  // Above 20 the step is 2, otherwise 1. Anything above 30 becomes 30, and anything at or below 1
  // becomes 1. Examples: 22 gives 20 and 5 gives 4.
  if (r > 30) return 30;
  if (r > 20) return r - 2;
  if (r > 1) return r - 1;
  return 1;
}

double EnlargePrintRatio(double r) {
  if (!std::isfinite(r)) return kPrintRatioDefault;
  if (r >= 30) return 30;
  // The min keeps 29 at 30. Examples: 20 gives 22 and 19 gives 20.
  if (r >= 20) return std::min(r + 2, 30.0);
  if (r >= 1) return r + 1;
  return 1;
}

// A non-finite ratio leaves both buttons usable, because either step turns it into the default 10.
bool CanShrinkPrintRatio(double r) { return !std::isfinite(r) || r > 1; }
bool CanEnlargePrintRatio(double r) { return !std::isfinite(r) || r < 30; }

std::string PrintRatioText(double ratio) {
  char text[32];
  // The ratio is shown in tenths, so 15 prints as 1.5.
  std::snprintf(text, sizeof text, "倍率  %3.1f", ratio * 0.1);
  return text;
}

void NormalisePrintEnlarge(int& osc_enlarge, int& frq_enlarge, const std::array<bool, 2>& scopes,
                           const std::array<bool, 2>& analysers) {
  const auto normalise = [](int& value, const std::array<bool, 2>& slots) {
    value = HeldPrintEnlarge(value);
    // A value moved to the other slot becomes a plain 1 or 2, dropping the keep-other bit.
    // Example: 17 with only slot 2 filled becomes 2; with both slots empty it becomes 0.
    if (Has(value, 1) && !slots[0]) value = slots[1] ? 2 : 0;
    if (Has(value, 2) && !slots[1]) value = slots[0] ? 1 : 0;
  };
  normalise(osc_enlarge, scopes);
  normalise(frq_enlarge, analysers);
  // Held values of at most 16 are the plain 0, 1 and 2, so here both values are set and neither
  // keeps the other.
  if (osc_enlarge != 0 && frq_enlarge != 0 && osc_enlarge <= kEnlargeKeepOther &&
      frq_enlarge <= kEnlargeKeepOther) {
    frq_enlarge = 0;
  }
}

void StepPrintEnlarge(int& own, int& other, const std::array<bool, 2>& slots) {
  // Adding 1 and clearing bit 4 gives the next step: 0 goes to 1, 1 and 17 go to 2, and 2 and 18
  // go to 3.
  const int w = (HeldPrintEnlarge(own) + 1) & ~kEnlargeKeepOther;
  int result = 0;
  // Step 1 takes the first filled slot. Step 2 takes slot 2 only if it is filled. Step 3 turns the
  // enlargement off unless the other kind keeps this one, in which case it restarts at the first
  // filled slot. Every nonzero result carries the keep-other bit.
  if (w == 1) {
    result = FirstSlot(slots);
  } else if (w == 2) {
    result = slots[1] ? kEnlargeKeepOther + 2 : 0;
  } else if (other & kEnlargeKeepOther) {
    result = FirstSlot(slots);
  }
  own = result;
  // A new enlargement of this kind clears the keep-other bit from the other kind's value.
  if (result != 0) other &= ~kEnlargeKeepOther;
}

IntRect PreviewPageRect(int client_width, int client_height, int page_width, int page_height) {
  constexpr int kMargin = 15;
  IntRect rect{kMargin, kMargin, kMargin, kMargin};
  if (page_width <= 0 || page_height <= 0) return rect;
  // across is the page width as a whole percent of its height, truncated: 2100 by 2970 gives 70.
  const int across = page_width * 100 / page_height;
  // A page too tall for a whole percent of its width is bound by the height.
  if (across == 0 || client_height < client_width * 100 / across) {
    rect.bottom = client_height - kMargin;
    // Example: a client of 800 by 600 and a page of 2100 by 2970. across is 70, and 600 is less
    // than 1142, so bottom is 585 and height is 570. The width factor is 67, so right is 15 + 381
    // = 396.
    rect.right = kMargin + rect.Height() * (page_width * 95 / page_height) / 100;
  } else {
    rect.right = client_width - kMargin;
    rect.bottom = kMargin + rect.Width() * (page_height * 95 / page_width) / 100;
  }
  return rect;
}

}  // namespace zb
