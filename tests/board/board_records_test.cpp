/*
 * Checks the bytes the program sends the board and the parsing that produces them. A read request
 * is a 20-byte packet. ParseElementLine turns one netlist line into a kind; for record lines it
 * also gives a BoardElementRecord, whose Write produces its byte image, plus the highest node and
 * an inductor flag. ParseFirmwareMap takes variable addresses from a map stream and keeps built-in
 * addresses for names it does not find.
 */
#include "board/board_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "board/firmware_map.h"

namespace zb {
namespace {

// Serializes the record and reads the float at byte offset 12. memcpy avoids an unaligned or
// type-punned read. This assumes the host stores floats in the same byte order as the image.
float ValueOf(const BoardElementRecord& r) {
  std::vector<std::uint8_t> bytes;
  r.Write(bytes);
  float v = 0;
  std::memcpy(&v, bytes.data() + 12, 4);
  return v;
}

TEST(BoardRecords, PacketHeaderAndRecordImage) {
  // The header is four little-endian words: 0x00020003; then 0x105 in the low half with the length
  // 20 in the high half; then the address 0x0C3042F4; then 4. The last four bytes are zero.
  const auto request = BoardPacket::ReadRequest(0x0C3042F4).Bytes();
  const std::vector<std::uint8_t> expected = {3,    0,    2, 0, 0x05, 0x01, 20, 0, 0xF4, 0x42,
                                              0x30, 0x0C, 4, 0, 0,    0,    0,  0, 0,    0};
  EXPECT_EQ(request, expected);

  const auto element = ParseElementLine("c3 2 0 0 1e-06");
  ASSERT_EQ(element.Kind, ElementLine::kRecord);
  std::vector<std::uint8_t> bytes;
  element.Record.Write(bytes);
  ASSERT_EQ(bytes.size(), BoardElementRecord::kByteSize);
  // Code 32 for a capacitor, then nodes 2 and 0, with every unused node slot set to 254. The value
  // 1e-06 is stored as given, not inverted the way a resistance becomes a conductance.
  const std::vector<std::uint8_t> head = {32, 2, 0, 254, 254, 254, 254, 254, 254, 254, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), head);
  EXPECT_FLOAT_EQ(ValueOf(element.Record), 1e-6f);
}

TEST(BoardRecords, ElementLines) {
  const struct {
    const char* line;
    ElementLine kind;
    int code = 0;
    float value = 0;
    int max_node = 0;
    bool inductor = false;
  } cases[] = {
      {"r1 1 2 0 1000", ElementLine::kRecord, 31, 0.001f, 2, false},
      {"r2 1 0 0 0", ElementLine::kRecord, 31, 1e6f, 1, false},     // 0 ohm: large conductance
      {"b1 3 4 5 0 0", ElementLine::kRecord, 30, 1e-4f, 5, false},  // gain 0 counts as 10000
      {"b2 3 4 5 0 100", ElementLine::kRecord, 30, 0.01f, 5, false},
      {"l1 2 0 0 0", ElementLine::kRecord, 33, 1e-18f, 2, true},
      {"e1 4 0 0 5", ElementLine::kRecord, 40, 5.0f, 4, false},
      {"ee1 6 0 2 1", ElementLine::kRecord, 41, 1.0f, 6, false},
      {"m1 7 -2 9 3 2", ElementLine::kRecord, 0, 2.0f, 7, false},  // -2 ends the counted nodes
      {"ee2 6 0 2 1", ElementLine::kSkipped},                      // not the first generator
      {"d1 1 2 0 1", ElementLine::kSkipped},
      {"q1 1 2 3 0 1", ElementLine::kSkipped},
      {"rx 1 2 0 1000", ElementLine::kSkipped},                // name without a number
      {"r3 1000", ElementLine::kSkipped},                      // too few numbers
      {"m2 1 2 3 4 5 6 7 8 9 10 0 1", ElementLine::kSkipped},  // ten nodes
      {"r4 130 0 0 1000", ElementLine::kBadNode},
      {".vout 3 0", ElementLine::kNotElement},
      {"", ElementLine::kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = ParseElementLine(c.line);
    ASSERT_EQ(r.Kind, c.kind);
    // Other kinds carry no record, so only the kind is compared.
    if (c.kind != ElementLine::kRecord) continue;
    EXPECT_EQ(r.Record.Code, c.code);
    EXPECT_FLOAT_EQ(ValueOf(r.Record), c.value);
    EXPECT_EQ(r.MaxNode, c.max_node);
    EXPECT_EQ(r.Inductor, c.inductor);
  }
  // The -2 marker is stored as 254, the same byte as an empty slot. Node 9 after it is still kept,
  // and the 3 becomes the variant.
  const auto marked = ParseElementLine("m1 7 -2 9 3 2");
  EXPECT_EQ(marked.Record.Nodes[1], 254);
  EXPECT_EQ(marked.Record.Nodes[2], 9);
  EXPECT_EQ(marked.Record.Variant, 3);
}

// Only lines after the .data header count, a line whose address does not parse is skipped, and
// names must match exactly. Of the two CirDt lines, the later one wins. Every name not found keeps
// its built-in address, as the expectations for Outpt, DataCnt, CirFlag and the absent names show.
TEST(FirmwareMap, ReadsTheDataSectionAndFallsBackToBuiltIn) {
  std::istringstream map(
      " 0x0C000000 CirDt\n"  // before .data: ignored
      ".data 0x0C300000 0x100\n"
      " 0x0C300100   CirDt\n"
      " 0x0C3001zz Outpt\n"  // not an address
      " 0xGG DataCnt\n"
      " 0x0C300200 Cirflag\n"  // names are case-sensitive
      " 0x0C300300 CirDt\n");
  const auto a = ParseFirmwareMap(map);
  EXPECT_EQ(a[BoardVariable::kCirDt], 0x0C300300u);
  EXPECT_EQ(a[BoardVariable::kOutpt], 0x0C300008u);
  EXPECT_EQ(a[BoardVariable::kOutptb], 0x0C30D7C4u);
  EXPECT_EQ(a[BoardVariable::kTotalCtb], 0x0C304738u);
  EXPECT_EQ(a[BoardVariable::kMtxCtb], 0x0C3046B4u);
  EXPECT_EQ(a[BoardVariable::kDataCnt], 0x0C30473Cu);
  EXPECT_EQ(a[BoardVariable::kCirFlag], 0x0C30D7C8u);
}

}  // namespace
}  // namespace zb
