// The shipped tables of the netlist export agree with the shipped symbols:
// every kind names as many terminals as its symbol has pins, and every kind
// the export lists writes each of its terminals once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "model/netlist_export.h"
#include "platform/ascii_case.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

// Takes the longest pin list over all variants, so a kind is checked against its widest form. A
// symbol with no pin lists gives 0.
std::size_t MostPins(const SymbolRecord& symbol) {
  std::size_t most = 0;
  for (const auto& list : symbol.pins) most = std::max(most, list.size());
  return most;
}

TEST(ShippedNetTablesTest, TerminalNamesMatchTheSymbolPins) {
  SymbolStore symbols;
  ASSERT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, false));
  NetExportTables tables;
  // A nullopt result means the tables were read without an error.
  ASSERT_EQ(ReadNetExportTables({}, ZB_SOURCE_DATA_DIR, tables), std::nullopt);
  for (PartKind kind = kFirstPartKind; kind < kFirstPartKind + kExportKinds; ++kind) {
    SCOPED_TRACE(kind);
    const int row = kind - kFirstPartKind;
    const auto& names = tables.pin_names[row];
    const std::size_t pins = MostPins(*symbols.PartSymbol(kind));
    std::set<std::string> distinct;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      // A slot holds a name exactly when it lies below the pin count. The distinct names must
      // number as many as the pins, so no two terminals share a name.
      EXPECT_EQ(names[slot].empty(), slot >= pins) << "slot " << slot;
      if (!names[slot].empty()) distinct.insert(names[slot]);
    }
    EXPECT_EQ(distinct.size(), pins);

    const std::string& name = tables.export_names[row];
    // Kinds with no export name, or with one starting with '?', are not written, so only listed
    // kinds have their places checked.
    if (name.empty() || name.front() == '?') continue;
    // A multiset keeps repeats, so a terminal written twice fails its count of one.
    std::multiset<int> written;
    for (int slot : tables.places[row]) {
      if (slot != kExportPlaceEmpty) written.insert(slot);
    }
    EXPECT_EQ(written.size(), pins);
    for (std::size_t slot = 0; slot < pins; ++slot) {
      EXPECT_EQ(written.count(static_cast<int>(slot)), 1u) << "slot " << slot;
    }
  }
}

// Nothing in the shipped files is cut by the length limits.
TEST(ShippedNetTablesTest, NamesKeepWithinTheirLengths) {
  for (const char* file : {kPinNameFileName, kNetNameFileName}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::filesystem::path(ZB_SOURCE_DATA_DIR) / file);
    ASSERT_TRUE(in);
    // In the net name file, the line after a numbered line holds the export name and then pin
    // names. name_line carries that fact over to the next line.
    bool name_line = false;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string first;
      words >> first;
      const bool numbered = !first.empty() && IsAsciiDigit(first[0]);
      // Comparing as std::string matches the file name's text, not the pointer.
      if (file == std::string(kNetNameFileName) && name_line) {
        EXPECT_LE(first.size(), kExportNameMax) << line;
        for (std::string w; words >> w;) EXPECT_LE(w.size(), kPinNameMax) << line;
      } else if (numbered && file == std::string(kPinNameFileName)) {
        for (std::string w; words >> w;) EXPECT_LE(w.size(), kPinNameMax) << line;
      }
      name_line = numbered && file == std::string(kNetNameFileName);
    }
  }
}

}  // namespace
}  // namespace zb
