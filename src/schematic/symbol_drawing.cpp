/*
 * Turns a part symbol's stroke counts and points into device-unit draw commands, and moves those
 * points in place. Layout is the walker that the interpreter, the mirror and the turn all share,
 * so all three read a count list the same way. BuildPartStrokes takes the variant chosen by
 * PartDrawVariant, mirrors it, appends the logic pin decorations as extra line strokes and turns
 * everything last. PartDrawCommands then interprets the result at the part's position.
 */
#include "schematic/symbol_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/part_kind.h"
#include "model/record_text.h"

namespace zb {

namespace {

// One stroke of a count list, located in the point list.
struct StrokeSpan {
  // kArc is the leading header stroke, kPivot a count of 1, and kPolygon a count of 0 followed by
  // its point count.
  enum class Kind { kArc, kLine, kPivot, kPolygon } kind;
  std::size_t first = 0;
  std::size_t count = 0;
  int glyph = -1;  // index of the pivot stroke's first point, -1 outside glyphs
};

bool ArcHeaderAt(std::span<const std::int32_t> counts, std::span<const SymbolPoint> points,
                 std::size_t start) {
  // A header stroke needs at least six points: the two markers, then the two box corners, start
  // and end of the arc.
  if (counts.empty() || counts[0] <= 5 || start + 6 > points.size()) return false;
  return HasArcHeader(points.subspan(start));
}

// Walks the counts; strokes that would run past the points end the walk.
std::vector<StrokeSpan> Layout(std::span<const std::int32_t> counts,
                               std::span<const SymbolPoint> points, std::size_t start) {
  std::vector<StrokeSpan> out;
  std::size_t idx = start;
  std::size_t i = 0;
  int glyph = -1;
  // The header consumes the first count whole; the walk resumes at the second count.
  if (ArcHeaderAt(counts, points, start)) {
    const auto c = static_cast<std::size_t>(counts[0]);
    if (idx + c > points.size()) return out;
    out.push_back({StrokeSpan::Kind::kArc, idx, c, -1});
    idx += c;
    i = 1;
  }
  while (i < counts.size()) {
    const std::int32_t c = counts[i];
    // A negative count ends the walk; the spans found so far are kept.
    if (c < 0) break;
    if (c == 0) {
      if (i + 1 >= counts.size()) break;
      const std::int32_t n = counts[i + 1];
      if (n < 0 || idx + static_cast<std::size_t>(n) > points.size()) break;
      out.push_back({StrokeSpan::Kind::kPolygon, idx, static_cast<std::size_t>(n), -1});
      idx += static_cast<std::size_t>(n);
      // Two counts are used here, and the glyph ends, so lines after a polygon are plain polylines
      // again.
      glyph = -1;
      i += 2;
      continue;
    }
    if (idx + static_cast<std::size_t>(c) > points.size()) break;
    if (c == 1) {
      // A pivot starts a glyph. For counts {1,3,2}, the pivot is at point 0, and the lines at
      // points 1..3 and 4..5 both carry glyph 0.
      glyph = static_cast<int>(idx);
      out.push_back({StrokeSpan::Kind::kPivot, idx, 1, glyph});
    } else {
      out.push_back({StrokeSpan::Kind::kLine, idx, static_cast<std::size_t>(c), glyph});
    }
    idx += static_cast<std::size_t>(c);
    ++i;
  }
  return out;
}

// A quarter turn about c. With c = (0,0), (1,0) goes to (0,-1), then (-1,0), then (0,1), and a
// fourth turn brings it back to (1,0).
SymbolPoint Turn(SymbolPoint p, SymbolPoint c) { return {c.x - c.y + p.y, c.x + c.y - p.x}; }

SymbolPoint Reflect(SymbolPoint p, int axis, SymbolPoint c) {
  // Any axis other than 0 or 2 reflects x.
  if (axis == 0 || axis == 2) return {p.x, 2 * c.y - p.y};
  return {2 * c.x - p.x, p.y};
}

// Integer of the value text's second blank-separated token, 0 without one.
int SecondToken(const PartRecord& part) {
  const std::string_view text = RecordText(part.value_text);
  const std::size_t first_end = text.find(' ');
  if (first_end == std::string_view::npos) return 0;
  const std::size_t start = text.find_first_not_of(' ', first_end);
  if (start == std::string_view::npos) return 0;
  // The value is whatever leading integer LeadingInt reads from the second word.
  return LeadingInt(text.substr(start));
}

}  // namespace

std::int32_t ZoomCoordinate(std::int32_t origin, std::int32_t v, std::int32_t zoom) {
  // The sum is taken in 64 bits so that the product cannot overflow. For example, origin 100, v 3
  // and zoom 15 give (1545 + 5) / 10 = 155. Division truncates toward zero, so for negatives the
  // +5 does not round halves the same way.
  const std::int64_t s = (static_cast<std::int64_t>(origin) + v) * zoom + 5;
  return static_cast<std::int32_t>(s / 10);
}

bool HasArcHeader(std::span<const SymbolPoint> points) {
  return points.size() >= 2 && points[0] == points[1] && points[0].x == points[0].y &&
         points[0].x != 0;
}

std::vector<DrawCommand> InterpretStrokes(std::span<const std::int32_t> counts,
                                          std::span<const SymbolPoint> points,
                                          std::int32_t origin_x, std::int32_t origin_y,
                                          std::int32_t zoom, std::size_t start) {
  std::vector<DrawCommand> out;
  // Each span's points are shifted by the origin and zoomed into a fresh vector.
  auto device = [&](std::size_t first, std::size_t n) {
    std::vector<SymbolPoint> pts(n);
    for (std::size_t k = 0; k < n; ++k) {
      pts[k] = {ZoomCoordinate(origin_x, points[first + k].x, zoom),
                ZoomCoordinate(origin_y, points[first + k].y, zoom)};
    }
    return pts;
  };
  for (const StrokeSpan& s : Layout(counts, points, start)) {
    switch (s.kind) {
      case StrokeSpan::Kind::kArc:
        // The two marker points are skipped; the arc takes points 2..5.
        out.push_back({DrawCommand::Type::kArc, device(s.first + 2, 4), {}});
        // The first stroke goes on through what follows the header.
        if (s.count >= 8) {
          out.push_back({DrawCommand::Type::kPolyline, device(s.first + 6, s.count - 6), {}});
        }
        break;
      case StrokeSpan::Kind::kPivot:
        // A pivot draws nothing itself; it only anchors the glyph lines that follow it.
        break;
      case StrokeSpan::Kind::kPolygon:
        if (s.count > 0) out.push_back({DrawCommand::Type::kPolygon, device(s.first, s.count), {}});
        break;
      case StrokeSpan::Kind::kLine:
        if (s.glyph >= 0) {
          const auto pivot = device(static_cast<std::size_t>(s.glyph), 1)[0];
          out.push_back({DrawCommand::Type::kGlyphStroke, device(s.first, s.count), pivot});
        } else {
          out.push_back({DrawCommand::Type::kPolyline, device(s.first, s.count), {}});
        }
        break;
    }
  }
  return out;
}

void OffsetSymbolPoints(std::span<SymbolPoint> dest, std::span<const SymbolPoint> src,
                        std::int32_t dx, std::int32_t dy) {
  const std::size_t n = std::min(dest.size(), src.size());
  // Only a source that begins with an arc header keeps its two markers unshifted.
  const std::size_t keep = HasArcHeader(src) ? 2 : 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Entries of dest beyond the shorter of the two spans are left untouched.
    dest[i] = i < keep ? src[i] : SymbolPoint{src[i].x + dx, src[i].y + dy};
  }
}

int MirrorSymbol(std::span<const std::int32_t> counts, std::span<SymbolPoint> points, int axis,
                 SymbolPoint centre) {
  // The layout depends on the counts and the point count only, and the first six points (header
  // and arc points) are not moved.
  const auto layout = Layout(counts, points, 0);
  const std::size_t skip = ArcHeaderAt(counts, points, 0) ? 6 : 0;
  for (std::size_t i = skip; i < points.size(); ++i) points[i] = Reflect(points[i], axis, centre);
  // A glyph line is reflected a second time, about its already reflected pivot. The two
  // reflections amount to a shift, so the glyph moves with the symbol but does not read mirrored.
  for (const StrokeSpan& s : layout) {
    if (s.kind != StrokeSpan::Kind::kLine || s.glyph < 0) continue;
    const SymbolPoint pivot = points[static_cast<std::size_t>(s.glyph)];
    for (std::size_t k = 0; k < s.count; ++k) {
      points[s.first + k] = Reflect(points[s.first + k], axis, pivot);
    }
  }
  return static_cast<int>(points.size());
}

void RotateSymbol(std::span<const std::int32_t> counts, std::span<SymbolPoint> points, int q,
                  SymbolPoint centre) {
  // Any integer works here; -1 becomes 3 turns.
  q &= 3;
  if (q == 0) return;
  const auto layout = Layout(counts, points, 0);
  const std::size_t skip = ArcHeaderAt(counts, points, 0) ? 6 : 0;
  for (std::size_t i = skip; i < points.size(); ++i) {
    for (int t = 0; t < q; ++t) points[i] = Turn(points[i], centre);
  }
  // Glyphs turn back about their pivots so that they stay upright.
  for (const StrokeSpan& s : layout) {
    if (s.kind != StrokeSpan::Kind::kLine || s.glyph < 0) continue;
    const SymbolPoint pivot = points[static_cast<std::size_t>(s.glyph)];
    for (std::size_t k = 0; k < s.count; ++k) {
      // The extra 4 - q turns about the pivot complete a full turn for those points, so the glyph
      // shape is only carried along with its pivot.
      for (int t = 0; t < 4 - q; ++t) points[s.first + k] = Turn(points[s.first + k], pivot);
    }
  }
}

int SteppedPartPicture(int position, int positions, int pictures) {
  if (positions < 1 || pictures < 2) return 0;
  // For example, with 10 positions and 3 pictures the step is 5. Position 7 gives (14 + 5) / 10 =
  // 1, and position 8 gives 21 / 10 = 2. Negative positions count as 0.
  const int step = positions / (pictures - 1);
  const int pos = std::max(position, 0);
  // Nearest, halves up.
  if (step > 0) return static_cast<int>((2 * static_cast<std::int64_t>(pos) + step) / (2 * step));
  // Fewer positions than pictures: spread them over the pictures.
  return static_cast<int>(std::lround(static_cast<double>(pos) * (pictures - 1) / positions));
}

int PartDrawVariant(const SymbolRecord& symbol, const PartRecord& part,
                    const PartDrawState& state) {
  // A forced variant overrides every rule below, still clamped to the symbol.
  if (state.forced_variant >= 0) return symbol.ClampVariant(state.forced_variant);
  // With no variants, last is 0, so the word is 0.
  const int last = std::max(symbol.variant_count - 1, 0);
  const int word = std::clamp(part.variant, 0, last);
  int v = 0;
  switch (part.kind) {
    case kKindResistor:
    case kKindCapacitor:
    case kKindCoil:
    case kKindGenerator:
      // These kinds use the second picture only when the value text has a step.
      v = state.has_step ? 1 : 0;
      break;
    case kKindExOr:
    case kKindAnd:
    case kKindOr:
    case kKindNot:
    case kKindAdder:
    case kKindMultiplier:
    case kKindDelay:
    case kKindFlipFlop:
      v = word;
      break;
    case kKindDcSupply:
      // A stepped DC supply uses the pictures two further on, still clamped at the end.
      v = word + (state.has_step ? 2 : 0);
      break;
    case kKindSwitch:
    case kKindVariableResistor: {
      // Positions per picture; the wiper or switch position is the raw word.
      v = SteppedPartPicture(part.variant, SecondToken(part), symbol.variant_count);
      break;
    }
    case kKindNMos:
    case kKindNMosBackGate:
      // The second picture marks a negative threshold for N-channel kinds and a positive one for
      // P-channel kinds.
      v = state.mosfet_threshold < 0.0 ? 1 : 0;
      break;
    case kKindPMos:
    case kKindPMosBackGate:
      v = state.mosfet_threshold > 0.0 ? 1 : 0;
      break;
    default:
      v = 0;
      break;
  }
  return symbol.ClampVariant(v);
}

std::int32_t LogicInversionMask(const PartRecord& part) {
  const double value = ParseSiValue(part.value_text.data());
  // Bit j of the mask inverts pin j; see the loop in BuildPartStrokes.
  std::int32_t mask = TruncatedIntOr(value, 0);
  if (part.kind == kKindNot) mask ^= 2;
  return mask;
}

int PinDecorationIndex(SymbolPoint outer, SymbolPoint inner, bool inverted) {
  int dir;
  // Pins with equal y are horizontal. For example, outer (-20,0) with inner (-10,0) gives
  // direction 0.
  if (outer.y == inner.y) {
    dir = outer.x < inner.x ? 0 : 2;
  } else {
    dir = outer.y < inner.y ? 3 : 1;
  }
  return (inverted ? kPinDecorationBubble : 0) + dir;
}

SymbolStrokes BuildPartStrokes(const SymbolStore& symbols, const PartRecord& part,
                               const PartDrawState& state) {
  SymbolStrokes out;
  const SymbolRecord* symbol = symbols.PartSymbol(part.kind);
  // A missing or empty symbol gives empty counts and points.
  if (symbol == nullptr || symbol->Empty()) return out;
  const int v = PartDrawVariant(*symbol, part, state);
  const auto pts = symbol->VariantPoints(v);
  // The counts are shared by all variants; only the points come from the chosen variant.
  out.counts = symbol->stroke_counts;
  out.points.assign(pts.begin(), pts.end());

  if (part.kind == kKindOpAmpSupply) {
    // Inputs (points 10-21) and supply pins (26 on) flip on their own bits.
    auto negate = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i <= to && i < out.points.size(); ++i) out.points[i].y *= -1;
    };
    if (part.Mirrored()) negate(10, 21);
    if (part.SecondFlip() && !out.points.empty()) negate(26, out.points.size() - 1);
  } else if (part.Mirrored()) {
    MirrorSymbol(out.counts, out.points, 0, {0, 0});
  }

  if (IsLogicKind(part.kind) && symbol->LastPinVariant() >= 0) {
    const std::int32_t mask = LogicInversionMask(part);
    // The pin table is chosen by the raw variant, clamped to the pin variants, which is separate
    // from the drawing variant v.
    const int pv = std::clamp(part.variant, 0, symbol->LastPinVariant());
    const auto& pins = symbol->pins[static_cast<std::size_t>(pv)];
    const auto& inner = symbol->inner[static_cast<std::size_t>(pv)];
    for (std::size_t j = 0; j < pins.size() && j < inner.size(); ++j) {
      SymbolPoint t = pins[j], r = inner[j];
      // The pin points are mirrored the same way as the body, so each decoration lands on its
      // mirrored pin.
      if (part.Mirrored()) {
        t.y = -t.y;
        r.y = -r.y;
      }
      // j below 31 keeps the shift within the 32-bit mask.
      const bool inverted = j < 31 && ((mask >> j) & 1) != 0;
      const SymbolRecord& deco =
          symbols.decorations[static_cast<std::size_t>(PinDecorationIndex(t, r, inverted))];
      // This skip rule matches GhostStrokeCounts, so the placing outline has the same number of
      // strokes.
      if (deco.Empty() || deco.stroke_counts.empty() || deco.stroke_counts[0] <= 0) continue;
      const auto dp = deco.VariantPoints(v >= 4 ? 1 : 0);
      // The stub never reads past the decoration's points, even if its count says more.
      const auto c =
          std::min<std::size_t>(static_cast<std::size_t>(deco.stroke_counts[0]), dp.size());
      out.counts.push_back(static_cast<std::int32_t>(c));
      // Each stub becomes one more line stroke, moved to the pin's outer point.
      for (std::size_t k = 0; k < c; ++k) out.points.push_back({dp[k].x + t.x, dp[k].y + t.y});
    }
  }
  // The turn comes after the decorations are appended, so the stubs turn together with the body.
  RotateSymbol(out.counts, out.points, part.Rotation(), {0, 0});
  return out;
}

std::vector<DrawCommand> PartDrawCommands(const SymbolStore& symbols, const PartRecord& part,
                                          const PartDrawState& state, std::int32_t zoom) {
  const SymbolStrokes s = BuildPartStrokes(symbols, part, state);
  return InterpretStrokes(s.counts, s.points, part.x, part.y, zoom);
}

std::vector<std::int32_t> GhostStrokeCounts(const SymbolStore& symbols, PartKind kind) {
  const SymbolRecord* symbol = symbols.PartSymbol(kind);
  if (symbol == nullptr) return {};
  // These counts must line up stroke for stroke with what BuildPartStrokes produces for the kind.
  std::vector<std::int32_t> counts = symbol->stroke_counts;
  // A decoration without points adds no stub, as in the part drawing; a 0
  // here would read as the start of a polygon.
  auto add_stub = [&](int deco) {
    const auto& d = symbols.decorations[static_cast<std::size_t>(deco)];
    if (d.Empty() || d.stroke_counts.empty() || d.stroke_counts[0] <= 0) return;
    counts.push_back(d.stroke_counts[0]);
  };
  if (kind == kKindExOr || kind == kKindAnd || kind == kKindOr || kind == kKindFlipFlop) {
    const std::size_t pins = symbol->pins.empty() ? 0 : symbol->pins[0].size();
    // One decoration-0 stub per pin, counted from the first pin variant.
    for (std::size_t j = 0; j < pins; ++j) add_stub(0);
  } else if (kind == kKindNot) {
    add_stub(2);
    add_stub(6);
  }
  return counts;
}

bool LedLampTriangle(const SymbolStore& symbols, const PartRecord& part, SymbolPoint out[3]) {
  const SymbolRecord* symbol = symbols.PartSymbol(kKindLed);
  if (symbol == nullptr) return false;
  // The points actually there, not the counts: a symbol without variants
  // has counts but no points.
  const auto pts = symbol->VariantPoints(0);
  // Points 2, 3 and 4 must exist.
  if (pts.size() < 5) return false;
  std::vector<SymbolPoint> turned(pts.begin(), pts.end());
  // The copy is turned with the part's rotation but not mirrored.
  RotateSymbol(symbol->stroke_counts, turned, part.Rotation(), {0, 0});
  for (int i = 0; i < 3; ++i) {
    out[i] = {turned[static_cast<std::size_t>(2 + i)].x + part.x,
              turned[static_cast<std::size_t>(2 + i)].y + part.y};
  }
  return true;
}

}  // namespace zb
