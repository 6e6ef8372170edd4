#pragma once
// A courseware sheet object (text box, answer box, picture, command button,
// graph box) as the schematic window stores, compares and rebuilds it: the
// operations of the sheet-object window base that selection blocks use. The
// courseware windows implement it; tests use fakes.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/int_rect.h"
#include "common/sheet_object_collectors.h"
#include "model/circuit_model.h"

namespace zb {

class SheetObject : public SheetObjectChild {
 public:
  // The number IdMng gave the object; an object rebuilt from stored data
  // takes the stored one.
  virtual std::int32_t Identifier() const = 0;
  virtual void SetIdentifier(std::int32_t id) = 0;
  // Its stored form: the 304-byte record (the rectangle first) and its text.
  virtual void SaveRecord(SheetObjectImage& record, std::string& text) = 0;
  virtual void LoadRecord(const SheetObjectImage& record, std::string_view text) = 0;
  // Whether record and text are what the object would store now.
  virtual bool IsSameRecord(const SheetObjectImage& /*record*/, std::string_view /*text*/) {
    return false;
  }
  // False for a text box hidden until it is selected.
  virtual bool IsShown() const { return true; }
  // A graph box rebuilds its graph window.
  virtual void Relayout() {}
  // A graph box whose record was put back shows the part and graph the
  // record names again (nothing while it names none).
  virtual void Refresh() {}
  // Leaves in-place editing.
  virtual void EndEdit() {}
  // A box the user has just made takes the keys: its caret shows at once.
  virtual void BeginTyping() {}
  // Moves the object to a sheet rectangle.
  virtual void SetSheetRect(const IntRect& rect) = 0;
};

}  // namespace zb
