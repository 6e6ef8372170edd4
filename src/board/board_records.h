#pragma once
// The byte images the link sends to the training board: every message's
// packet and the element records of a circuit block.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zb {

inline constexpr std::uint16_t kBoardCommandWrite = 5;
inline constexpr std::uint16_t kBoardCommandReadRequest = 0x105;
inline constexpr std::size_t kBoardPacketHeaderSize = 16;
inline constexpr std::size_t kBoardReplySize = 20;
inline constexpr std::size_t kBoardReplyAddressOffset = 16;
inline constexpr int kBoardMaxRecords = 49;
inline constexpr std::uint8_t kBoardNoNode = 254;
inline constexpr int kBoardNodeSlots = 9;
inline constexpr int kBoardFirstUnsentNode = 128;

struct BoardPacket {
  std::uint16_t Command = kBoardCommandWrite;
  std::uint32_t Address = 0;
  std::vector<std::uint8_t> Payload;

  // Header words 3 and 2, the command, the total length, the address and the
  // payload length, then the payload; little-endian.
  std::vector<std::uint8_t> Bytes() const;

  // The read request on `address`; its four payload bytes are zeros.
  static BoardPacket ReadRequest(std::uint32_t address);
  static BoardPacket Word(std::uint32_t address, std::uint32_t value);
};

struct BoardElementRecord {
  static constexpr std::size_t kByteSize = 16;
  std::uint8_t Code = 0;
  std::array<std::uint8_t, kBoardNodeSlots> Nodes{};
  std::uint8_t Variant = 0;
  float Value = 0.0f;

  void Write(std::vector<std::uint8_t>& out) const;
};

// What one netlist line gives the block.
enum class ElementLine {
  kNotElement,  // a "." line
  kEnd,         // no token: the scan ends
  kSkipped,     // not a kind the board takes, or a shape that fits no record
  kBadNode,     // a node the record cannot carry
  kRecord,
};

struct ElementLineResult {
  ElementLine Kind = ElementLine::kSkipped;
  BoardElementRecord Record;
  int MaxNode = 0;  // the largest node the record counts
  bool Inductor = false;
};

ElementLineResult ParseElementLine(std::string_view line);

}  // namespace zb
