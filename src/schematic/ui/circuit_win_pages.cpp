/*
 * Answers the page commands' host interface for a schematic window. Questions about the circuit
 * file and its sheet go to the window and its block transfer. Instrument buttons and commands go
 * to the frame's hooks. Folders, the current file, page opening and the page history go to the
 * Navigation hooks given to SetNavigation. Any hook may be unset: queries then give an empty
 * string or path, false or zero, and actions do nothing, so the host can be used before
 * SetNavigation. SerializeSheet and PasteSheet write and restore a page's whole sheet.
 */
#include "schematic/ui/circuit_win_pages.h"

#include "model/selection_block.h"
#include "model/stale_ground.h"
#include "platform/folders.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

// Without file state the window counts as a plain circuit file.
int CircuitWinPages::FileKindWord() const {
  const CircuitFileState* state = window_.FileState();
  return state ? state->FileKindWord : kFileKindCircuit;
}

std::string CircuitWinPages::CurrentFilePath() const {
  return navigation_.current_file ? navigation_.current_file() : std::string();
}

std::filesystem::path CircuitWinPages::UserFolder() const {
  return navigation_.user_folder ? navigation_.user_folder() : std::filesystem::path();
}

std::string CircuitWinPages::StoredUserFolder() const {
  return navigation_.stored_user_folder ? navigation_.stored_user_folder() : std::string();
}

std::filesystem::path CircuitWinPages::ProgramFolder() const { return platform::ProgramFolder(); }

void CircuitWinPages::ClearModified() { window_.Model().Modified = 0; }

bool CircuitWinPages::OpenPage(std::string_view file) {
  // The && short-circuits, so an unset hook gives false without being called.
  return navigation_.open_page && navigation_.open_page(file);
}

void CircuitWinPages::PushPage(std::string_view file) {
  if (navigation_.push_page) navigation_.push_page(file);
}

bool CircuitWinPages::PopPage(std::string& file) {
  // When the hook is unset, `file` is left as it was.
  return navigation_.pop_page && navigation_.pop_page(file);
}

int CircuitWinPages::PageHistoryCount() const {
  return navigation_.history_count ? navigation_.history_count() : 0;
}

int CircuitWinPages::InstrumentButton(int command) const {
  const auto& frame = window_.Frame();
  // With no frame hook, the button reports kInstrumentButtonWithheld instead of a real state.
  return frame.get_instrument_button ? frame.get_instrument_button(command)
                                     : kInstrumentButtonWithheld;
}

void CircuitWinPages::SetInstrumentButton(int command, int state) {
  const auto& frame = window_.Frame();
  if (frame.set_instrument_button) frame.set_instrument_button(command, state);
}

void CircuitWinPages::RunCommand(int command) {
  const auto& frame = window_.Frame();
  // The frame's handler comes first; without one the window handles the command itself.
  if (frame.run_command) {
    frame.run_command(command);
  } else {
    window_.EvCommand(command);
  }
}

void CircuitWinPages::RestoreHeldCircuit() {
  if (navigation_.restore_held_circuit) navigation_.restore_held_circuit();
}

void CircuitWinPages::EndProgram() {
  if (navigation_.end_program) navigation_.end_program();
}

std::vector<std::uint8_t> CircuitWinPages::SerializeSheet() {
  // Both this and PasteSheet use all-objects mode, a zero origin and the true flag, so pasted page
  // data lands in the frame it was written in.
  const IntPoint origin{};
  return window_.Blocks().SerializeSelection(kBlockModeAll, &origin, true);
}

bool CircuitWinPages::PasteSheet(std::span<const std::uint8_t> block) {
  // Page data comes from a file: the whole block is checked before the
  // sheet changes.
  const IntPoint origin{};
  if (!window_.Blocks().PasteBlock(block, kBlockModeAll, &origin, true)) return false;
  // These run only after a successful paste; the model is mended before the netlist is built from
  // it.
  MendStoredCut(window_.Model());
  window_.BuildNetlist(1);
  return true;
}

}  // namespace zb
