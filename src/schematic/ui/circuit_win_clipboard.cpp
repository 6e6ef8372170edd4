// The schematic window's clipboard, copy buffers and edit commands.
#include "schematic/paste_attributes.h"
#include "schematic/schematic_queries.h"
#include "schematic/tester_link.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/focused_text_field.h"

namespace zb {

void TCircuitWin::SetUserFolder(const std::filesystem::path& folder) {
  clipboard_->SetUserFolder(folder);
}

const std::filesystem::path& TCircuitWin::UserFolder() const { return clipboard_->UserFolder(); }

bool TCircuitWin::WriteCopyBuffer(int which) { return clipboard_->WriteCopyBuffer(which); }

void TCircuitWin::PasteCopyBuffer(int which) { clipboard_->PasteCopyBuffer(which); }

bool TCircuitWin::CanPasteCopyBuffer(int which) const {
  return clipboard_->CanPasteCopyBuffer(which);
}

bool TCircuitWin::CanPaste() const { return clipboard_->CanPaste(); }

void TCircuitWin::ClearClipboard(int mode) { clipboard_->ClearClipboard(mode); }

// With a text field focused, cut goes to that field's own text, so the keystroke edits what is
// being typed instead of the circuit; only without such a field does clipboard_ cut the selection.
// Copy, paste and delete below follow the same rule.
void TCircuitWin::CmCut() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kCut);
  } else {
    clipboard_->Cut();
  }
}

void TCircuitWin::CmCopy() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kCopy);
  } else {
    clipboard_->Copy();
  }
}

void TCircuitWin::CmPaste() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kPaste);
  } else {
    clipboard_->Paste();
  }
}

void TCircuitWin::CmDelete() {
  if (QWidget* field = FocusedTextField(*this)) {
    RunTextFieldCommand(*field, TextFieldCommand::kDelete);
  } else {
    clipboard_->Delete();
  }
}

// Gives std::nullopt for any command not listed, so a caller can tell a command this window does
// not handle apart from one that is disabled. A focused text field enables cut, copy, delete and
// paste whatever the circuit selection holds.
std::optional<bool> TCircuitWin::EditCommandEnabled(int command) const {
  switch (command) {
    case kCmEditCut:
    case kCmEditCopy:
    case kCmDeleteSelection:
      return FocusedTextField(*this) != nullptr || clipboard_->CanCutOrCopy();
    case kCmEditPaste:
      return FocusedTextField(*this) != nullptr || clipboard_->CanPasteCommand();
    case kCmPartSettings:
      return clipboard_->CanSetupSelection();
    // Buffer D is the one kept for deleted items and buffer C the one kept for moved items; each
    // is enabled only while clipboard_ says that buffer can be pasted.
    case kCmPasteBufferD:
      return clipboard_->CanPasteCopyBuffer(kCopyBufferDeleted);
    case kCmPasteBufferC:
      return clipboard_->CanPasteCopyBuffer(kCopyBufferMoved);
    default:
      return std::nullopt;
  }
}

void TCircuitWin::CmSetupSelection() { clipboard_->SetupSelection(); }

bool TCircuitWin::PasteAttributes(const BlockItem& item) {
  // The qualified name is needed: unqualified, PasteAttributes here would find this member
  // function, not the free function taking the model and the selection.
  return zb::PasteAttributes(*model_, selection_, item);
}

double TCircuitWin::GetType63Value() const { return zb::GetType63Value(*model_); }

void TCircuitWin::InvalidateTesters() {
  for (TBaseZolveryWindow* window : TesterWindows) {
    // A null slot in TesterWindows gives null from dynamic_cast and is skipped, as is any window
    // that is not a DigitalTesterLink.
    if (auto* tester = dynamic_cast<DigitalTesterLink*>(window)) tester->InvalidateTester();
  }
}

}  // namespace zb
