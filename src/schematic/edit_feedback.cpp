/*
 * Builds the items the editing draws in inverting mode and keeps the ledger of what is on the
 * screen. The factory functions fill only the fields their kind uses and leave the rest at their
 * defaults, so two items of one kind match exactly when their used fields match. Toggle records
 * each inverting draw, Forget drops a kind whose area is painted anew, and IsShown tells whether a
 * kind is on the screen.
 */
#include "schematic/edit_feedback.h"

#include <algorithm>
#include <utility>

namespace zb {

FeedbackItem FeedbackItem::Ghost(SheetPoint at, SymbolStrokes strokes) {
  FeedbackItem item;
  item.kind = FeedbackKind::kGhost;
  item.a = at;
  item.strokes = std::move(strokes);
  return item;
}

FeedbackItem FeedbackItem::RubberBand(const IntRect& rect) {
  FeedbackItem item;
  item.kind = FeedbackKind::kRubberBand;
  item.rect = rect;
  return item;
}

FeedbackItem FeedbackItem::Wire(SheetPoint from, SheetPoint to) {
  FeedbackItem item;
  item.kind = FeedbackKind::kWire;
  item.a = from;
  item.b = to;
  return item;
}

FeedbackItem FeedbackItem::Frame(const IntRect& rect, int pen) {
  FeedbackItem item;
  item.kind = FeedbackKind::kFrame;
  item.rect = rect;
  item.pen = pen;
  return item;
}

FeedbackItem FeedbackItem::DragFrame(SheetPoint at) {
  FeedbackItem item;
  item.kind = FeedbackKind::kDragFrame;
  item.a = at;
  return item;
}

FeedbackItem FeedbackItem::Selection() {
  FeedbackItem item;
  item.kind = FeedbackKind::kSelection;
  return item;
}

// Matching uses the defaulted equality over every field, strokes included, so the same item drawn
// twice is found and removed, like the second inverting draw that erases it; Wire(a, b) and then
// Wire(a, c) are two separate entries.
bool FeedbackLedger::Toggle(const FeedbackItem& item) {
  const auto it = std::find(shown_.begin(), shown_.end(), item);
  if (it != shown_.end()) {
    shown_.erase(it);
    return false;
  }
  shown_.push_back(item);
  return true;
}

void FeedbackLedger::Forget(FeedbackKind kind) {
  std::erase_if(shown_, [kind](const FeedbackItem& item) { return item.kind == kind; });
}

bool FeedbackLedger::IsShown(FeedbackKind kind) const {
  return std::any_of(shown_.begin(), shown_.end(),
                     [kind](const FeedbackItem& item) { return item.kind == kind; });
}

}  // namespace zb
