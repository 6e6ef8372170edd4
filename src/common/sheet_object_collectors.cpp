/*
 * Callbacks for walking child windows. Each collector passes Collect a kind test and a count
 * limit, and Collect appends the child when its window exists, its id is wanted and there is room.
 * CollectTextsInRect adds its own checks for the selection rectangle, duplicates and the
 * selectable flag. Counting and destroying go by IsSheetObject alone.
 */
#include "common/sheet_object_collectors.h"

#include <algorithm>
#include <limits>

namespace zb {
namespace {

// This is the limit for collectors that have no limit of their own, so only the list's places
// bound them.
constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

bool IsAnySheetKind(std::int32_t id) {
  return id == kSheetTextBox || id == kSheetAnswerBox || id == kSheetPicture ||
         id == kSheetButton || id == kSheetGraph;
}

// Appends when the child is live and of a wanted kind, while the count is
// under both the collector's limit and the list's places.
template <typename Wanted>
void Collect(SheetObjectChild* child, SheetObjectList& list, Wanted wanted, std::int32_t limit,
             bool record_kind) {
  if (child == nullptr || !child->HasWindow()) return;
  const std::int32_t id = child->WindowId();
  if (!wanted(id)) return;
  // The kinds vector counts toward the places only when kinds are recorded. Otherwise kNoLimit
  // keeps it out of the minimum.
  const std::int64_t places =
      std::min<std::int64_t>(static_cast<std::int64_t>(list.objects.size()),
                             record_kind ? static_cast<std::int64_t>(list.kinds.size()) : kNoLimit);
  // A negative count is refused before it can be used as an index. Example: CollectButtons stops
  // at 150 even with 460 places.
  if (list.count < 0 || list.count >= limit || list.count >= places) return;
  list.objects[list.count] = child;
  if (record_kind) list.kinds[list.count] = id;
  ++list.count;
}

auto KindIs(std::int32_t kind) {
  return [kind](std::int32_t id) { return id == kind; };
}

}  // namespace

void CollectSheetObjects(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, IsAnySheetKind, kSheetObjectListLimit, true);
}

void CollectSheetObjects2(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, IsAnySheetKind, kSheetObjectListLimit, false);
}

void CollectTexts(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, KindIs(kSheetTextBox), kSheetTextLimit, false);
}

void CollectAnswerBoxes(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, KindIs(kSheetAnswerBox), kNoLimit, false);
}

void CollectPictures(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, KindIs(kSheetPicture), kNoLimit, true);
}

void CollectButtons(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, KindIs(kSheetButton), kSheetButtonLimit, false);
}

void CollectGraphs(SheetObjectChild* child, SheetObjectList& list) {
  Collect(child, list, KindIs(kSheetGraph), kNoLimit, false);
}

void CollectTextsInRect(SheetObjectChild* child, TextRectSelection& holder) {
  if (child == nullptr || !child->HasWindow() || child->WindowId() != kSheetTextBox) return;
  SheetObjectList& list = holder.selected;
  // Each selected object needs a slot in both the objects list and the rects list.
  const std::int64_t places = std::min(list.objects.size(), holder.rects.size());
  if (list.count < 0 || list.count >= kSheetTextLimit || list.count >= places) return;

  const IntRect r = child->SheetRect();
  const IntRect& s = holder.selection;
  // The whole text box must lie inside the band, edges included, so a box with left 10 passes a
  // band with left 10.
  if (r.left < s.left || r.top < s.top || r.right > s.right || r.bottom > s.bottom) return;
  if (holder.mode != 0 && holder.mode != 1) return;
  const auto end = list.objects.begin() + list.count;
  // A child that is already in the list is not added a second time.
  if (std::find(list.objects.begin(), end, child) != end) return;
  if (!child->SelectableFlag()) return;

  list.objects[list.count] = child;
  holder.rects[list.count] = r;
  ++list.count;
}

void CountSheetObjects(SheetObjectChild* child, std::int32_t& counter) {
  // There is no HasWindow check here, so a sheet object counts even before its window exists.
  if (child != nullptr && child->IsSheetObject()) ++counter;
}

void DestroySheetObject(SheetObjectChild* child) {
  // After this call the caller's pointer no longer refers to a live object.
  if (child != nullptr && child->IsSheetObject()) child->DestroyAndDelete();
}

}  // namespace zb
