#pragma once
// The hidden board-link window of the schematic window: stepped first by its
// tick, it keeps the training board in step with the circuit.
#include <filesystem>
#include <memory>
#include <string_view>

#include "board/board_link.h"
#include "schematic/ui/base_zolvery_window.h"

namespace zb {

class InstrumentOwner;

class Calvoretic : public TBaseZolveryWindow, private BoardLinkHost {
  Q_OBJECT

 public:
  // Binds `driver` and reads the board program's map in `program_folder`.
  Calvoretic(InstrumentOwner& owner, const std::filesystem::path& program_folder,
             std::string_view driver = kUsbDriverLibrary);
  ~Calvoretic() override;

  void Step() override;
  bool HasError() override { return false; }

  const BoardLink& Link() const { return *link_; }

 private:
  std::uint32_t FunctionCodeWord() const override;
  std::int32_t NetlistGeneration() const override;
  std::int32_t ProbeNetGeneration() const override;
  int NetlistLineCount() const override;
  std::string_view NetlistLine(int index) const override;
  const void* MessageOwner() const override { return this; }

  InstrumentOwner& owner_;
  std::unique_ptr<BoardLink> link_;
};

}  // namespace zb
