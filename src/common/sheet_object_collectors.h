#pragma once
// Callbacks with which the schematic window walks its child windows to
// collect, count or destroy the courseware sheet objects. The courseware
// windows implement SheetObjectChild.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/int_rect.h"

namespace zb {

// Window identifiers of the sheet objects (their part kinds).
inline constexpr std::int32_t kSheetTextBox = 400;
inline constexpr std::int32_t kSheetAnswerBox = 408;
inline constexpr std::int32_t kSheetPicture = 409;
inline constexpr std::int32_t kSheetButton = 410;
inline constexpr std::int32_t kSheetGraph = 411;

// Count limits of the collectors.
inline constexpr std::int32_t kSheetObjectListLimit = 460;
inline constexpr std::int32_t kSheetTextLimit = 300;
inline constexpr std::int32_t kSheetButtonLimit = 150;

// What the walk needs of one child window of the schematic window.
class SheetObjectChild {
 public:
  virtual ~SheetObjectChild() = default;
  // The window identifier; sheet objects use their part kind.
  virtual std::int32_t WindowId() const = 0;
  // False until the child's window is created.
  virtual bool HasWindow() const = 0;
  // True for every sheet object (SimpleWin and its derivatives).
  virtual bool IsSheetObject() const = 0;
  // The object's rectangle in sheet units.
  virtual IntRect SheetRect() const = 0;
  // The text object's saved selectable flag (set for every new text box).
  virtual bool SelectableFlag() const = 0;
  // Destroys the object's window and deletes the object.
  virtual void DestroyAndDelete() = 0;
};

// A list holder: objects and, for the collectors that record them, their
// kinds. Its places are allocated once; the caller sets count to 0 before a
// walk, and no collector writes past the places.
struct SheetObjectList {
  explicit SheetObjectList(std::size_t capacity = kSheetObjectListLimit)
      : objects(capacity, nullptr), kinds(capacity, 0) {}

  std::vector<SheetObjectChild*> objects;
  std::vector<std::int32_t> kinds;
  std::int32_t count = 0;
};

// Rectangle selection state handed to CollectTextsInRect: the rubber band
// (normalised), the selection mode and the selected objects with their
// rectangles beside them.
struct TextRectSelection {
  explicit TextRectSelection(std::size_t capacity = kSheetTextLimit)
      : selected(capacity), rects(capacity) {}

  IntRect selection;
  std::int32_t mode = 0;
  SheetObjectList selected;
  std::vector<IntRect> rects;
};

// Each takes one child of the walk. A child counts only when its window
// exists.
void CollectSheetObjects(SheetObjectChild* child, SheetObjectList& list);   // records kinds
void CollectSheetObjects2(SheetObjectChild* child, SheetObjectList& list);  // no kinds
void CollectTexts(SheetObjectChild* child, SheetObjectList& list);
void CollectAnswerBoxes(SheetObjectChild* child, SheetObjectList& list);
void CollectPictures(SheetObjectChild* child, SheetObjectList& list);  // records kinds
void CollectButtons(SheetObjectChild* child, SheetObjectList& list);
void CollectGraphs(SheetObjectChild* child, SheetObjectList& list);
void CollectTextsInRect(SheetObjectChild* child, TextRectSelection& holder);

// Adds 1 to `counter` for every sheet object.
void CountSheetObjects(SheetObjectChild* child, std::int32_t& counter);
// Destroys and deletes the child when it is a sheet object.
void DestroySheetObject(SheetObjectChild* child);

}  // namespace zb
