#pragma once
// The schematic window's edit commands over the clipboard and the copy
// buffers: cut, copy, paste (a floating set, or attributes onto a
// selection), delete, the selected item's dialog, and the two copy-buffer
// pastes, with their enablers. The clipboard and the files are outside
// input: a block is used only after it passed every check.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "schematic/block_transfer.h"
#include "schematic/clipboard_port.h"

namespace zb {

class EditController;

inline constexpr std::string_view kMultipleItemsText =
    "クリップボード上に複数個のデータがある為、この操作は実行できません。";

// Modes of ClearClipboard: always; when the program's format is there; when
// the program's format holds a block that fails the checks.
inline constexpr int kClearAlways = 0;
inline constexpr int kClearOwnData = 1;
inline constexpr int kClearDamagedOwnData = 2;

class ClipboardCommands {
 public:
  ClipboardCommands(EditController& edit, BlockTransfer& blocks, ClipboardPort& clipboard)
      : edit_(edit), blocks_(blocks), clipboard_(clipboard) {}
  ClipboardCommands(const ClipboardCommands&) = delete;
  ClipboardCommands& operator=(const ClipboardCommands&) = delete;

  // The folder of the copy-buffer files.
  void SetUserFolder(const std::filesystem::path& folder) { folder_ = folder; }
  const std::filesystem::path& UserFolder() const { return folder_; }

  // --- Commands. Each does nothing while a set is dragged.
  // The selection onto the clipboard, then deleted.
  void Cut();
  // The selection onto the clipboard and into "_zbobjc.cpb"; the selection
  // ends.
  void Copy();
  // No selection: the clipboard's set floats under the mouse. A selection:
  // the clipboard's single item gives its attributes to the selected items
  // of its kind (more than one item: a warning, nothing changes).
  void Paste();
  // The selection is deleted, first written to "_zbobjd.cpb".
  void Delete();
  // The dialog of the one selected item.
  void SetupSelection();
  // A copy buffer's set floats under the mouse with the arrow tool current.
  void PasteCopyBuffer(int which);
  // The selection set into a copy buffer; false when it was not written
  // (the deleted set's loss is reported).
  bool WriteCopyBuffer(int which);

  // --- Enablers.
  bool CanCutOrCopy() const;
  bool CanPasteCommand() const;
  bool CanSetupSelection() const;
  bool CanPasteCopyBuffer(int which) const;
  // The clipboard holds a block of the program that passes every check.
  bool CanPaste() const { return OwnBlock().has_value(); }
  void ClearClipboard(int mode);

 private:
  std::optional<std::vector<std::uint8_t>> OwnBlock(SelectionBlock* decoded = nullptr) const;
  // Steps 1 and 2 of copy and cut; false when no block could be made.
  bool PutSelection();
  void DeleteSelection();

  EditController& edit_;
  BlockTransfer& blocks_;
  ClipboardPort& clipboard_;
  std::filesystem::path folder_;
};

}  // namespace zb
