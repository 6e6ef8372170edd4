/*
 * Fills a BoardAddresses from a linker map. Each line from the first one holding ".data" onward is
 * searched for a hexadecimal address followed by a symbol, and a symbol matching one of the nine
 * variable names stores that address. Any variable left at 0 falls back to its built-in address
 * when indexed.
 */
#include "board/firmware_map.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

namespace zb {

namespace {

// kNames and kBuiltIn follow BoardVariable's order, so one index serves both.
constexpr std::array<const char*, kBoardVariableCount> kNames = {
    "CirDt", "Outpt", "Dlyb", "Inptb", "Outptb", "TotalCtb", "MtxCtb", "DataCnt", "CirFlag"};
// "Dlyb" and "Inptb" are looked up but the link does not write them.
constexpr std::array<std::uint32_t, kBoardVariableCount> kBuiltIn = {
    0x0C3042F4, 0x0C300008, 0, 0, 0x0C30D7C4, 0x0C304738, 0x0C3046B4, 0x0C30473C, 0x0C30D7C8};
constexpr std::size_t kMapLineLimit = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::uint32_t BoardAddresses::operator[](BoardVariable v) const {
  const auto i = static_cast<std::size_t>(v);
  // Because 0 means absent, a symbol mapped at address 0 gets the built-in address.
  return Found[i] ? Found[i] : kBuiltIn[i];
}

BoardAddresses ParseFirmwareMap(std::istream& in) {
  BoardAddresses map;
  bool in_data = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMapLineLimit) line.resize(kMapLineLimit);
    if (!in_data) {
      if (line.find(".data") == std::string::npos) continue;
      in_data = true;
    }
    const auto at = line.find("0x");
    if (at == std::string::npos) continue;
    std::string_view rest = std::string_view(line).substr(at + 2);
    std::uint32_t address = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), address, 16);
    if (ec != std::errc()) continue;
    // The address runs to the next blank; the symbol is the token after it.
    rest = rest.substr(static_cast<std::size_t>(end - rest.data()));
    const auto blank = std::find_if(rest.begin(), rest.end(), IsBlank);
    // The digits must be followed directly by a blank: "0x12G4 CirDt" parses 12, then meets G and
    // is skipped.
    if (blank != rest.begin()) continue;  // not a hexadecimal address
    rest = rest.substr(static_cast<std::size_t>(blank - rest.begin()));
    const auto start = std::find_if_not(rest.begin(), rest.end(), IsBlank);
    const auto stop = std::find_if(start, rest.end(), IsBlank);
    if (start == rest.end()) continue;
    const std::string_view symbol(&*start, static_cast<std::size_t>(stop - start));
    // A later line naming the same symbol overwrites the earlier address.
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (symbol == kNames[i]) map.Found[i] = address;
    // Reading stops once all nine are nonzero.
    if (std::all_of(map.Found.begin(), map.Found.end(), [](std::uint32_t a) { return a != 0; }))
      break;
  }
  return map;
}

BoardAddresses ReadMapFile(const std::filesystem::path& program_folder) {
  // The first file that opens is used, even if it yields no symbols.
  for (const char* name : {"qx7702cp003.map", "qx7702.map"}) {
    std::ifstream in(program_folder / name);
    if (in) return ParseFirmwareMap(in);
  }
  return {};
}

}  // namespace zb
