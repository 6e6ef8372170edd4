// The netlist export: the two tables, the names taken from the caption and
// the text written for a small circuit.
#include "model/netlist_export.h"

#include <gtest/gtest.h>

#include "model/netlist_fixture.h"
#include "platform/cp932.h"

namespace zb {
namespace {

// Each line names a kind's terminals in slot order, so for kind 26 slot 0 is END1, slot 1 is END2
// and slot 2 is WIPER; Tables() reads this before kNames, whose lines refer to terminals by these
// names.
constexpr std::string_view kPins =
    "* terminal names\r\n"
    "2 T1 T2\r\n"
    "11 + -\r\n"
    "12 + -\r\n"
    "26 END1 END2 WIPER\r\n"
    "6 GND\r\n"
    "63 P1 PC S1 SC P2 S2\r\n"
    "71 X Y\r\n";  // no kind 100: ignored
// A kind-number line is followed by the export name and then terminal names in output order: for
// kind 26, "VR END1 WIPER END2" prints slot 0, then slot 2, then slot 1, which gives "VR1  1  3
// 2" for nets {1, 2, 3}.
constexpr std::string_view kNames =
    "2\r\nR T1 T2\r\n"
    "11\r\nV + -\r\n"
    "12\r\nVG + -\r\n"
    "26\r\nVR END1 WIPER END2\r\n"
    "6\r\n?\r\n"
    "63\r\nT P1 S1\r\n";

NetExportTables Tables() {
  NetExportTables t;
  ReadPinNameTable(kPins, t);
  ReadNetNameTable(kNames, t);
  return t;
}

// A part whose kind has no NetName entry still gets a line holding only its number and its value
// in exponent form, so the capacitor's 0.01u becomes "1  1e-08"; the generator's text after "sin"
// loses its first field.
TEST(NetlistExportTest, SmallCircuitGoldenText) {
  test::Bench b;
  b.AddPart(kKindDcSupply, 2, {1, 0}, "10", 1);  // current output
  b.AddPart(kKindGenerator, 1, {1, 0}, "sin 50 0 1k 1 0 0 0");
  b.AddPart(kKindVariableResistor, 1, {1, 2, 3}, "10k 10", 3);
  b.AddPart(kKindResistor, 1, {2, 0}, "10k");
  b.AddPart(kKindCapacitor, 1, {2, 3}, "0.01u");  // not in NetName.txt
  b.AddGround();                                  // "?" and no place: no line
  b.AddPart(kKindTransformerBothTaps, 1, {1, 2, 3, 4, 5, 6}, "1");
  b.model.TransformerParams[0][TransformerParam::N2] = 1.0;

  const std::string expected = platform::Utf8ToCp932(
      "回路ファイル名 --------.--- のネットリスト\r\n"
      "\r\n"
      "VI2  1  0  10\r\n"
      "VG1  1  0  sin 0 1k 1 0 0 0\r\n"
      "VR1  1  3  2  10000 0.3\r\n"
      "R1  2  0  10000\r\n"
      "1  1e-08\r\n"
      // Seen from the whole primary: 1 x (1 + 1/1)^2.
      "T1  1  3  4\r\n");
  // A caption without "< >" yields the placeholder circuit name that fills the header line.
  EXPECT_EQ(NetlistExportText(b.model, Tables(),
                              ExportNamesFromCaption("Zolvemberanth  Version4.0").circuit_name),
            expected);

  // A ratio of 0 would divide by zero: the plain value.
  b.model.TransformerParams[0][TransformerParam::N2] = 0.0;
  // With N2 at 0 the transformer line carries its value text unchanged.
  const std::string text = NetlistExportText(b.model, Tables(), "amp.zvm");
  EXPECT_NE(text.find("T1  1  3  1\r\n"), std::string::npos);
  // The header line comes first in the text, at offset 0.
  EXPECT_EQ(text.find(platform::Utf8ToCp932("回路ファイル名 amp.zvm のネットリスト\r\n")), 0u);
}

// Kind 1's names reorder slots so IN+ comes first: nets {1, 2, 3} print as "2  1  3". The family
// parameters follow the nodes in a fixed order, and CJO=0 shows that a zero parameter is still
// written.
TEST(NetlistExportTest, ParametersByKind) {
  test::Bench b;
  b.AddPart(kKindOpAmp, 1, {1, 2, 3}, "0");
  b.model.OpAmpParams[0][OpAmpParam::BW] = 10;
  b.model.OpAmpParams[0][OpAmpParam::SR] = 0.5;
  b.model.OpAmpParams[0][OpAmpParam::ROUT] = 75;
  b.AddPart(kKindLed, 2, {1, 0}, "R");
  b.model.DiodeParams[1][DiodeParam::RS] = 2;
  b.model.DiodeParams[1][DiodeParam::CJO] = 0;
  b.model.DiodeParams[1][DiodeParam::BV] = 5;
  NetExportTables t;
  ReadPinNameTable("1 IN- IN+ OUT\n14 A K\n", t);
  ReadNetNameTable("1\nX IN+ IN- OUT\n14\nD A K\n", t);
  // These tables use bare "\n", yet the output lines end in "\r\n"; substr skips the header and
  // the blank line after it.
  EXPECT_EQ(
      NetlistExportText(b.model, t, "a.zvm")
          .substr(platform::Utf8ToCp932("回路ファイル名 a.zvm のネットリスト\r\n\r\n").size()),
      "X1  2  1  3  G=10000 BW=10 SR=0.5 R=75\r\n"
      "D2  1  0  COLOR=R RS=2 CJO=0 BV=5\r\n");
}

// Table kind n lands at index n-1, so kind 2 fills pin_names[1].
TEST(NetlistExportTest, TableLines) {
  NetExportTables t;
  ReadPinNameTable(
      "0 A B\n"           // no such kind
      "x 3 A\n"           // no number
      "2 TERMINAL1 T2\n"  // cut to 7 bytes
      "2 T1\n",           // replaces the first name only
      t);
  EXPECT_EQ(t.pin_names[1][0], "T1");
  EXPECT_EQ(t.pin_names[1][1], "T2");
  EXPECT_TRUE(t.pin_names[0][0].empty());
  EXPECT_TRUE(t.pin_names[2][0].empty());
  // The "comment" line is skipped because it is not a number.
  ReadNetNameTable(
      "comment\n"
      "2\nRESISTOR_WITH_A_LONG_NAME T2 NONE T1\n"
      "5",
      t);  // a number on the last line names nothing
  // The export name is cut to 16 bytes. places maps an output position to a terminal slot: T2 is
  // at position 0 and slot 1, NONE is unmatched and gets kExportPlaceEmpty, and T1 is at position
  // 2 and slot 0.
  EXPECT_EQ(t.export_names[1], "RESISTOR_WITH_A_");
  EXPECT_EQ(t.places[1][0], 1);
  EXPECT_EQ(t.places[1][1], kExportPlaceEmpty);
  EXPECT_EQ(t.places[1][2], 0);
  EXPECT_TRUE(t.export_names[4].empty());
}

// The name inside "< >" is taken as it stands. A name with no extension gets ".zvm", and only the
// last extension is replaced by ".net", so my.amp.zvm becomes my.amp.net.
TEST(NetlistExportTest, NamesFromTheCaption) {
  const struct {
    const char* caption;
    const char* circuit;
    const char* file;
  } cases[] = {
      {"Zolvemberanth  Version4.0", "--------.---", "*.net"},
      {"Zolvemberanth  Version4.0  < amp.zvm >", "amp.zvm", "amp.net"},
      {"Zolvemberanth  Version4.0  < my.amp.zvm >", "my.amp.zvm", "my.amp.net"},
      {"Zolvemberanth  Version4.0  < noext >", "noext.zvm", "noext.net"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const NetlistExportNames names = ExportNamesFromCaption(c.caption);
    EXPECT_EQ(names.circuit_name, c.circuit);
    EXPECT_EQ(names.proposed_file, c.file);
  }
}

}  // namespace
}  // namespace zb
