// The current at one pin of a part, signed so that a reading keeps its
// direction on the screen however the part is turned or mirrored.
#include <array>
#include <cstdint>

#include "simulation/measurement_tracing.h"

namespace zb {

namespace {

// Pins whose current is negated, by rotation (quarter turns) and mirror field.
using MaskGrid = std::array<std::array<std::uint8_t, 4>, 4>;

template <class... P>
constexpr std::uint8_t Pins(P... pins) {
  return static_cast<std::uint8_t>(((1u << pins) | ... | 0u));
}

// The same pins for every mirror field.
constexpr MaskGrid ByRotation(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
  return {{{r0, r0, r0, r0}, {r1, r1, r1, r1}, {r2, r2, r2, r2}, {r3, r3, r3, r3}}};
}

struct SignRow {
  std::string_view letters;  // element letters the row is for
  std::string_view subs;     // sub-letters (letter 1); empty: any
  char fourth;               // letter 3 when it decides, else 0
  MaskGrid mask;
};

// The first matching row decides.
constexpr SignRow kSignRows[] = {
    {"ab",
     "",
     0,
     {{{Pins(2, 4), Pins(2, 4), Pins(2, 3), Pins(2, 3)},
       {Pins(4), Pins(4), Pins(3), Pins(3)},
       {Pins(2, 3), Pins(2, 3), Pins(2, 4), Pins(2, 4)},
       {Pins(3), Pins(3), Pins(4), Pins(4)}}}},
    // The variable resistor's wiper end is pin 2.
    {"r", "v", 0, ByRotation(Pins(1, 2), Pins(0, 2), Pins(0), Pins(1))},
    {"cdelrs", "", 0, ByRotation(Pins(1), Pins(0), Pins(0), Pins(1))},
    {"f", "j", 0, ByRotation(Pins(2), Pins(0, 2), Pins(0, 1), Pins(1))},
    // Bipolar transistors and three-terminal MOS FETs: mirrored upside down
    // (mirror field 2, 3) nothing turns.
    {"q",
     "",
     0,
     {{{Pins(2), Pins(1), 0, 0},
       {Pins(0, 2), Pins(0, 1), 0, 0},
       {Pins(0, 1), Pins(0, 2), 0, 0},
       {Pins(1), Pins(2), 0, 0}}}},
    {"f",
     "",
     '3',
     {{{Pins(2), Pins(1), 0, 0},
       {Pins(0, 2), Pins(0, 1), 0, 0},
       {Pins(0, 1), Pins(0, 2), 0, 0},
       {Pins(1), Pins(2), 0, 0}}}},
    {"f", "", 0, ByRotation(Pins(2, 3), Pins(0, 2), Pins(0, 1), Pins(1, 3))},
    // Virtual blocks and gates: only the output, and only turned 0 or 3.
    {"m", "bfiln", 0, ByRotation(Pins(1), 0, 0, Pins(1))},
    {"m", "t", 0, ByRotation(Pins(4, 5), 0, 0, Pins(4, 5))},
    {"m", "", 0, ByRotation(Pins(2), 0, 0, Pins(2))},
    {"t", "1", 0, ByRotation(Pins(1, 3), Pins(1, 3), Pins(0, 2), Pins(0, 2))},
    {"t", "2", 0, ByRotation(Pins(2, 3, 4), Pins(1, 4), Pins(0, 1), Pins(0, 2, 3))},
    {"t", "3", 0, ByRotation(Pins(3, 4, 5), Pins(1, 4, 5), Pins(0, 1, 2, 4), Pins(0, 2, 3))},
};

bool RowMatches(const SignRow& row, std::string_view name) {
  if (name.empty() || row.letters.find(name[0]) == std::string_view::npos) return false;
  if (!row.subs.empty() && (name.size() < 2 || row.subs.find(name[1]) == std::string_view::npos)) {
    return false;
  }
  return row.fourth == 0 || (name.size() > 3 && name[3] == row.fourth);
}

}  // namespace

bool SignFlipMask(std::string_view name, int r, int m, unsigned& mask) {
  for (const SignRow& row : kSignRows) {
    if (!RowMatches(row, name)) continue;
    mask = row.mask[r & 3][m & 3];
    return true;
  }
  mask = 0;
  return false;
}

bool MeasureAtPin(MeasureContext& ctx, std::string_view name, int pin, double& out,
                  bool check_only) {
  out = 0.0;
  if (!ctx.Window) return false;
  PartRecord part;
  const int index = ctx.Window->FindPartByName(name, part);
  const char letter = name.empty() ? '\0' : name[0];
  bool ok;
  if (letter == 's') {
    ok = true;
    if (index >= 0 && part.variant == 1) {
      // A closed switch: what flows in at its other pin, traced from there.
      SheetPoint other;
      ok = pin >= 0 && pin <= 1 && ctx.Window->GetPinPosition(index, 1 - pin, other);
      if (ok) {
        const int r = part.Rotation();
        std::vector<TracePoint> points{{other, r == 0 || r == 3 ? 1 : 0}};
        double sum = 0.0;
        ok = TraceMeasurement(ctx, sum, points, part.nets[pin], index, false, false) != 0;
        out = sum;
      }
    }
  } else if (letter == 'g') {
    return false;
  } else {
    PinCurrents currents;
    ok = PartCurrentFromNodes(name, currents, ctx, pin, -1);
    out = pin >= 0 && pin < static_cast<int>(currents.size()) ? currents[pin] : 0.0;
  }
  if (check_only) return ok;
  unsigned mask = 0;
  if (!SignFlipMask(name, part.attribute & 3, (part.attribute >> 2) & 3, mask)) return false;
  if (pin >= 0 && pin < 8 && (mask >> pin) & 1u) out = -out;
  return true;
}

}  // namespace zb
