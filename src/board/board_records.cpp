#include "board/board_records.h"

#include "common/byte_stream.h"
#include "common/text_scan.h"
#include "platform/ascii_case.h"

namespace zb {

std::vector<std::uint8_t> BoardPacket::Bytes() const {
  ByteWriter w;
  w.U16(3);
  w.U16(2);
  w.U16(Command);
  w.U16(static_cast<std::uint16_t>(Payload.size() + kBoardPacketHeaderSize));
  w.U32(Address);
  w.U32(static_cast<std::uint32_t>(Payload.size()));
  w.Bytes(Payload.data(), Payload.size());
  return std::move(w.out());
}

BoardPacket BoardPacket::ReadRequest(std::uint32_t address) {
  return BoardPacket{kBoardCommandReadRequest, address, std::vector<std::uint8_t>(4, 0)};
}

BoardPacket BoardPacket::Word(std::uint32_t address, std::uint32_t value) {
  ByteWriter w;
  w.U32(value);
  return BoardPacket{kBoardCommandWrite, address, std::move(w.out())};
}

void BoardElementRecord::Write(std::vector<std::uint8_t>& out) const {
  ByteWriter w(std::move(out));
  w.U8(Code);
  w.Bytes(Nodes.data(), Nodes.size());
  w.U8(0);
  w.U8(Variant);
  w.F32(Value);
  out = std::move(w.out());
}

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The element code and its stored value from the name's first letters; -1
// for kinds the board does not take.
int ElementCode(std::string_view name, double& value, bool& inductor) {
  const char first = AsciiLower(name[0]);
  const char second = name.size() > 1 ? AsciiLower(name[1]) : 0;
  switch (first) {
    case 'r':
      // A near-zero resistance is sent as a large conductance, never 1/0.
      value = value > 1e-6 ? 1.0 / value : 1e6;
      return 31;
    case 'b':
      value = 1.0 / (value <= 0.0 ? 10000.0 : value);
      return 30;
    case 'c':
      return 32;
    case 'l':
      if (value == 0.0) value = 1e-18;
      inductor = true;
      return 33;
    case 'e':
      if (second != 'e') return 40;
      return name.size() > 2 && name[2] == '1' ? 41 : -1;
    case 'm':
      return 0;
    default:
      return -1;
  }
}

}  // namespace

ElementLineResult ParseElementLine(std::string_view line) {
  ElementLineResult result;
  if (StartsWith(line, ".")) {
    result.Kind = ElementLine::kNotElement;
    return result;
  }
  const auto tokens = SplitTokens(line, kBlanks);
  if (tokens.empty()) {
    result.Kind = ElementLine::kEnd;
    return result;
  }
  const std::string_view name = tokens[0];
  const auto k = static_cast<int>(tokens.size()) - 1;
  if (!IsAsciiDigit(name.back()) || k < 2 || k - 2 > kBoardNodeSlots) return result;
  double value = LeadingDouble(tokens[k]);
  bool inductor = false;
  const int code = ElementCode(name, value, inductor);
  if (code < 0) return result;

  BoardElementRecord& record = result.Record;
  record.Code = static_cast<std::uint8_t>(code);
  record.Nodes.fill(kBoardNoNode);
  bool counting = true;
  for (int i = 0; i < k - 2; ++i) {
    const std::int32_t node = SaturatedInt(LeadingDouble(tokens[1 + i]));
    record.Nodes[i] = static_cast<std::uint8_t>(node);
    // -2 (sent as 254) marks the extra net of a part's last terminal slot: it
    // and what follows are carried as they are and not counted.
    if (!counting || node == -2) {
      counting = false;
      continue;
    }
    // The board has 128 nodes; sending a larger one as ground would wire
    // the circuit differently from the drawing.
    if (node < 0 || node >= kBoardFirstUnsentNode) {
      result.Kind = ElementLine::kBadNode;
      return result;
    }
    if (node > result.MaxNode) result.MaxNode = node;
  }
  record.Variant = static_cast<std::uint8_t>(SaturatedInt(LeadingDouble(tokens[k - 1])));
  record.Value = static_cast<float>(value);
  result.Inductor = inductor;
  result.Kind = ElementLine::kRecord;
  return result;
}

}  // namespace zb
