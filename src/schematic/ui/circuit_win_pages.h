#pragma once
// The schematic window's side of the courseware page commands: the circuit's
// kind word, the sheet written and pasted back as page data through the
// checked selection blocks, the instrument commands through the frame. What
// only the application knows (its folders, the current file, opening pages,
// the page history, the held circuit, the end of the program) comes through hooks it sets.
#include <functional>
#include <string>

#include "schematic/page_command_host.h"

namespace zb {

class TCircuitWin;

class CircuitWinPages : public PageCommandHost {
 public:
  struct Navigation {
    std::function<std::filesystem::path()> user_folder;
    std::function<std::string()> stored_user_folder;
    std::function<std::string()> current_file;
    std::function<bool(std::string_view)> open_page;
    std::function<void(std::string_view)> push_page;
    std::function<bool(std::string&)> pop_page;
    std::function<int()> history_count;
    std::function<void()> restore_held_circuit;
    std::function<void()> end_program;
  };

  explicit CircuitWinPages(TCircuitWin& window) : window_(window) {}
  void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }

  int FileKindWord() const override;
  std::string CurrentFilePath() const override;
  std::filesystem::path UserFolder() const override;
  std::string StoredUserFolder() const override;
  std::filesystem::path ProgramFolder() const override;
  void ClearModified() override;
  bool OpenPage(std::string_view file) override;
  void PushPage(std::string_view file) override;
  bool PopPage(std::string& file) override;
  int PageHistoryCount() const override;
  int InstrumentButton(int command) const override;
  void SetInstrumentButton(int command, int state) override;
  void RunCommand(int command) override;
  void RestoreHeldCircuit() override;
  void EndProgram() override;
  std::vector<std::uint8_t> SerializeSheet() override;
  bool PasteSheet(std::span<const std::uint8_t> block) override;

 private:
  TCircuitWin& window_;
  Navigation navigation_;
};

}  // namespace zb
