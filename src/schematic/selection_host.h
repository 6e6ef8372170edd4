#pragma once
// What the selection editing needs beyond the editing controller's host:
// the copy-buffer files, the picture of a selected area, and the sheet
// objects a set carries (made, counted and destroyed by the courseware), and
// the part-model dialogs a removed part concerns.
// Every operation has a harmless default; the schematic window implements
// what it has, tests use a fake.
#include <cstdint>

#include "common/int_rect.h"
#include "model/part_kind.h"
#include "schematic/copy_buffers.h"
#include "schematic/sheet_object.h"

namespace zb {

class SelectionHost {
 public:
  virtual ~SelectionHost() = default;

  // Writes the current selection set to "_zbobjc.cpb" (kCopyBufferMoved) or
  // "_zbobjd.cpb" (kCopyBufferDeleted) in the user folder.
  virtual void WriteCopyBuffer(int /*which*/) {}
  // A picture of the sheet rectangle goes to the clipboard.
  virtual void CopyAreaBitmap(const IntRect& /*sheet_rect*/) {}
  // The wait cursor while a set is committed.
  virtual void SetWaitCursor(bool /*wait*/) {}

  // --- Sheet objects.
  // How many objects of the kind are on the sheet.
  virtual int CountSheetObjects(std::int32_t /*kind*/) const { return 0; }
  // A new object of `kind` made as a copy of `source` with its window
  // created (a source of another sort gives an empty one); null when none
  // can be made.
  virtual SheetObject* CopySheetObject(SheetObject* /*source*/, std::int32_t /*kind*/) {
    return nullptr;
  }
  // The object leaves every reference of the window and is destroyed.
  virtual void DeleteSheetObject(SheetObject* /*object*/) {}

  // --- Part-model dialogs.
  // Mode 1: the part is about to be removed, so a dialog showing it moves to
  // another part of its family or hides. True when a dialog took the notice.
  virtual bool UpdatePartSetupDlg(PartKind /*kind*/, int /*part_index*/, int /*mode*/) {
    return false;
  }
  // After parts were removed: dialogs left without their part go.
  virtual void DeleteStaleModelDlgs() {}
};

}  // namespace zb
