/*
 * Adapts the owner's circuit model to BoardLinkHost and forwards each tick to the BoardLink it
 * owns, whose message boxes belong to this window.
 */
#include "board/ui/calvoretic.h"

#include <algorithm>
#include <cstring>

#include "schematic/ui/instrument_owner.h"

namespace zb {

Calvoretic::Calvoretic(InstrumentOwner& owner, const std::filesystem::path& program_folder,
                       std::string_view driver)
    : TBaseZolveryWindow(owner.Widget(), &owner, QString()), owner_(owner) {
  // The link keeps a reference to this window as host; owning it in link_ ties its lifetime to the
  // window.
  link_ =
      std::make_unique<BoardLink>(static_cast<BoardLinkHost&>(*this),
                                  std::make_unique<UsbIoMng>(driver), ReadMapFile(program_folder));
  // The board gets a new circuit before the analysis and the instruments
  // work on it.
  owner.MoveSteppedWindowFirst(this);
}

Calvoretic::~Calvoretic() = default;

void Calvoretic::Step() { link_->Step(); }

std::uint32_t Calvoretic::FunctionCodeWord() const { return owner_.FunctionCodeWord(); }

std::int32_t Calvoretic::NetlistGeneration() const { return owner_.Model().NetlistGeneration; }

std::int32_t Calvoretic::ProbeNetGeneration() const { return owner_.Model().ProbeNetGeneration; }

int Calvoretic::NetlistLineCount() const {
  const CircuitModel& model = owner_.Model();
  // Clamped to the stored lines so the link's loops stay within them; a negative count gives 0.
  return std::clamp<int>(model.NetlistLineCount, 0, static_cast<int>(model.NetlistLines.size()));
}

std::string_view Calvoretic::NetlistLine(int index) const {
  const auto& line = owner_.Model().NetlistLines[static_cast<std::size_t>(index)];
  // The view ends at the first NUL or, without one, at the buffer's size.
  return {line.data(), strnlen(line.data(), line.size())};
}

}  // namespace zb
