#pragma once
// The stroke interpreter of the part symbols, without any drawing library:
// symbols are turned into draw commands in device units, which a thin
// backend (the QPainter one in ui/) executes. Also the point transforms
// (offset, mirror, quarter turns with upright glyphs), the choice of the
// variant a part is drawn in, and the pin decorations of the logic parts.
#include <cstdint>
#include <span>
#include <vector>

#include "model/part_record.h"
#include "schematic/symbol_store.h"

namespace zb {

struct DrawCommand {
  enum class Type {
    kPolyline,
    kPolygon,     // filled with the pen's colour
    kArc,         // points: box corners, start, end; counter-clockwise
    kGlyphStroke  // a polyline of a glyph kept upright; `pivot` is its pivot
  };
  Type type = Type::kPolyline;
  std::vector<SymbolPoint> points;  // device units
  SymbolPoint pivot{};
};

// A symbol's strokes ready to interpret: counts and points relative to the
// origin they will be drawn at.
struct SymbolStrokes {
  std::vector<std::int32_t> counts;
  std::vector<SymbolPoint> points;
  friend bool operator==(const SymbolStrokes&, const SymbolStrokes&) = default;
};

// Device coordinate of sheet coordinate origin + v at `zoom` (tenths):
// ((origin + v) * zoom + 5) / 10, truncating.
std::int32_t ZoomCoordinate(std::int32_t origin, std::int32_t v, std::int32_t zoom);

// Interprets `counts` over `points` from `start`: polylines, filled
// polygons, the arc header and glyph strokes. Stops, drawing nothing more,
// when a count would run past the points.
std::vector<DrawCommand> InterpretStrokes(std::span<const std::int32_t> counts,
                                          std::span<const SymbolPoint> points,
                                          std::int32_t origin_x, std::int32_t origin_y,
                                          std::int32_t zoom, std::size_t start = 0);

// True when the points begin with an arc header: the first two points are
// equal, non-zero and have x == y.
bool HasArcHeader(std::span<const SymbolPoint> points);

// Copies points adding (dx, dy); the two marker points of an arc header are
// copied unchanged.
void OffsetSymbolPoints(std::span<SymbolPoint> dest, std::span<const SymbolPoint> src,
                        std::int32_t dx, std::int32_t dy);

// Mirror: axis 0 or 2 reflects y about centre.y, 1 or 3 reflects x about
// centre.x. Arc headers stay; glyphs are reflected back about their pivot.
// Returns the number of points handled.
int MirrorSymbol(std::span<const std::int32_t> counts, std::span<SymbolPoint> points, int axis,
                 SymbolPoint centre);

// q quarter turns (x, y) -> (cx - cy + y, cx + cy - x), counter-clockwise on
// the screen; arc headers stay, glyphs keep their orientation.
void RotateSymbol(std::span<const std::int32_t> counts, std::span<SymbolPoint> points, int q,
                  SymbolPoint centre);

// What the part drawing needs beyond the part record, computed by the window
// from the model: the one-click step state of the value text, the MOSFET
// threshold from the parameter record, and a forced variant (-1: none).
struct PartDrawState {
  bool has_step = false;
  double mosfet_threshold = 0.0;
  int forced_variant = -1;
};

// The picture of a stepped part (switch, variable resistor) at `position` of
// `positions`, among `pictures` variants: the nearest multiple of the
// positions per picture, or, with fewer positions than pictures less one,
// the positions spread evenly over the pictures. 0 without positions or with
// a single picture.
int SteppedPartPicture(int position, int positions, int pictures);

// The variant a part is drawn in, limited to the symbol's variants.
int PartDrawVariant(const SymbolRecord& symbol, const PartRecord& part, const PartDrawState& state);

// The integer inversion mask of a logic part's value text, bit 1 flipped for
// the NOT/BUFFER gate.
std::int32_t LogicInversionMask(const PartRecord& part);

// Decoration index of a pin: 4 when inverted, plus the direction from the
// inner point to the outer point (0 left, 1 down, 2 right, 3 up).
int PinDecorationIndex(SymbolPoint outer, SymbolPoint inner, bool inverted);

// The part's strokes relative to its position: the chosen variant, mirrored,
// with the pin decorations of logic parts, turned. Empty when the kind has
// no symbol.
SymbolStrokes BuildPartStrokes(const SymbolStore& symbols, const PartRecord& part,
                               const PartDrawState& state);

// Draw commands of a part at its position.
std::vector<DrawCommand> PartDrawCommands(const SymbolStore& symbols, const PartRecord& part,
                                          const PartDrawState& state, std::int32_t zoom);

// Stroke counts of the placing outline of a kind: the symbol's, extended for
// kinds 39, 46, 47 and 66 by one decoration-0 stub per pin of the first
// variant, and for kind 48 by the stubs of decorations 2 and 6.
std::vector<std::int32_t> GhostStrokeCounts(const SymbolStore& symbols, PartKind kind);

// The LED lamp triangle in sheet units: points 2, 3 and 4 of the symbol,
// turned with the part and moved to its position. False without them.
bool LedLampTriangle(const SymbolStore& symbols, const PartRecord& part, SymbolPoint out[3]);

}  // namespace zb
