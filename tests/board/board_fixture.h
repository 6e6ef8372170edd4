/*
 * Helpers for the board link tests. FakeBoardHost serves a fixed word, two generation counters and
 * netlist lines from public fields that tests edit between steps. StandInBoard opens the standin
 * library, resets it once on construction, and exposes its control entry. Packets() fetches every
 * packet the library recorded and decodes the little-endian header of each.
 */
#pragma once
// The link against the stand-in board: a schematic host holding netlist
// lines and counters, and the stand-in's controls and packets.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_link.h"
#include "board_standin.h"
#include "platform/named_library.h"

namespace zb {

// Builds the library path from ZB_PROGRAM_DIR and the library name, so the fixture and the
// UsbIoMng under test load the same file.
inline std::string StandInPath() {
  return std::string(ZB_PROGRAM_DIR) + "/" + standin::kLibraryName;
}

// The word starts with kBoardLinkBit set, so the link starts switched on; the netlist generation
// starts at 1 and the probe generation at 0.
struct FakeBoardHost : BoardLinkHost {
  std::uint32_t word = kBoardLinkBit;
  std::int32_t netlist_generation = 1;
  std::int32_t probe_generation = 0;
  std::vector<std::string> lines;

  std::uint32_t FunctionCodeWord() const override { return word; }
  std::int32_t NetlistGeneration() const override { return netlist_generation; }
  std::int32_t ProbeNetGeneration() const override { return probe_generation; }
  int NetlistLineCount() const override { return static_cast<int>(lines.size()); }
  // No bounds check: index must be below NetlistLineCount().
  std::string_view NetlistLine(int index) const override { return lines[index]; }
};

struct BoardPacketSeen {
  std::uint16_t command = 0;
  std::uint16_t total = 0;
  std::uint32_t address = 0;
  std::uint32_t payload_length = 0;
  std::vector<std::uint8_t> bytes;
  // Reads the first four payload bytes, offsets 16 to 19, little-endian; the packet must hold at
  // least 20 bytes.
  std::uint32_t Word() const {
    return bytes[16] | (bytes[17] << 8) | (bytes[18] << 16) | (std::uint32_t{bytes[19]} << 24);
  }
};

// Holds the stand-in loaded for its controls and starts every test with a
// fresh board.
class StandInBoard {
 public:
  // If the library or its "StandInControl" entry cannot be found, control_ stays null and Ready()
  // is false; tests must check Ready() before calling Control or Packets.
  StandInBoard() {
    lib_ = platform::NamedLibrary::Open(StandInPath());
    if (lib_)
      control_ = reinterpret_cast<standin::ControlFunction>(lib_->Function("StandInControl"));
    if (control_) control_(standin::kReset, 0, nullptr);
  }
  bool Ready() const { return control_ != nullptr; }
  long Control(int op, long argument = 0) { return control_(op, argument, nullptr); }
  // Each call rereads all packets from the library, so the result grows as the link sends more.
  std::vector<BoardPacketSeen> Packets() {
    std::vector<BoardPacketSeen> out;
    // A fixed buffer the library fills for each packet; the returned size says how many bytes are
    // valid.
    std::vector<std::uint8_t> buffer(65792);
    const long n = Control(standin::kPacketCount);
    for (long i = 0; i < n; ++i) {
      const long size = control_(standin::kPacket, i, buffer.data());
      BoardPacketSeen p;
      p.bytes.assign(buffer.begin(), buffer.begin() + size);
      // Packets shorter than the 16-byte header keep their raw bytes but leave all decoded fields
      // at zero.
      if (size >= 16) {
        p.command = static_cast<std::uint16_t>(p.bytes[4] | (p.bytes[5] << 8));
        p.total = static_cast<std::uint16_t>(p.bytes[6] | (p.bytes[7] << 8));
        p.address = p.bytes[8] | (p.bytes[9] << 8) | (p.bytes[10] << 16) |
                    (std::uint32_t{p.bytes[11]} << 24);
        p.payload_length = p.bytes[12] | (p.bytes[13] << 8) | (p.bytes[14] << 16) |
                           (std::uint32_t{p.bytes[15]} << 24);
      }
      out.push_back(std::move(p));
    }
    return out;
  }

 private:
  std::unique_ptr<platform::NamedLibrary> lib_;
  standin::ControlFunction control_ = nullptr;
};

}  // namespace zb
