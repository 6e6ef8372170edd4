#pragma once
// The temporary pictures of editing (the outline of a part being placed, the
// rubber band, the wire being drawn, frames, the dragged selection): each is
// drawn in the inverting mode, so drawing it again at the same place erases
// it. The window executes the drawing; the ledger keeps what is on the
// screen, so that a repaint of the sheet can put the pictures back and
// nothing is ever erased twice.
#include <cstdint>
#include <vector>

#include "common/int_rect.h"
#include "model/part_geometry.h"
#include "schematic/symbol_drawing.h"

namespace zb {

enum class FeedbackKind {
  kGhost,       // strokes (sheet units) at `a`
  kRubberBand,  // dotted rectangle `rect`
  kWire,        // the wire segment a-b being drawn
  kFrame,       // a sheet object's frame `rect` in pen `pen`
  kDragFrame,   // the settings tool's mark around `a`
  kSelection,   // the selection set at its copies' places
};

// Pens of the frames.
inline constexpr int kFramePenSelection = 0;
inline constexpr int kFramePenDelete = 1;
inline constexpr int kFramePenGrey = 2;

struct FeedbackItem {
  FeedbackKind kind = FeedbackKind::kGhost;
  SheetPoint a{};
  SheetPoint b{};
  IntRect rect{};
  int pen = 0;
  SymbolStrokes strokes;
  friend bool operator==(const FeedbackItem&, const FeedbackItem&) = default;

  static FeedbackItem Ghost(SheetPoint at, SymbolStrokes strokes);
  static FeedbackItem RubberBand(const IntRect& rect);
  static FeedbackItem Wire(SheetPoint from, SheetPoint to);
  static FeedbackItem Frame(const IntRect& rect, int pen);
  static FeedbackItem DragFrame(SheetPoint at);
  static FeedbackItem Selection();
};

// Where the editing draws its pictures.
class EditFeedback {
 public:
  virtual ~EditFeedback() = default;
  // Draws the item inverting what lies under it.
  virtual void Xor(const FeedbackItem& item) = 0;
  // The items of this kind are no longer on the screen: the area under them
  // is being painted anew (a placed part stands where its outline was).
  virtual void Forget(FeedbackKind kind) = 0;
};

// The pictures on the screen. Drawing an item that is shown takes it off,
// any other is added; a repaint draws every shown item again.
class FeedbackLedger {
 public:
  // True when the item is now shown.
  bool Toggle(const FeedbackItem& item);
  void Forget(FeedbackKind kind);
  void Clear() { shown_.clear(); }
  bool IsShown(FeedbackKind kind) const;
  const std::vector<FeedbackItem>& Shown() const { return shown_; }

 private:
  std::vector<FeedbackItem> shown_;
};

}  // namespace zb
