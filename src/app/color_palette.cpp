/*
 * Keeps a 256-entry colour table whose first 82 entries start as built-in colours and can be
 * replaced from colour-file text. InitialPalette gives the starting table. ApplyColorFileText
 * parses text line by line onto an existing table. LoadColorPaletteInto picks a file, either given
 * directly or chosen by colour code from the names ColorFileNames builds. It reads that file whole
 * into a working copy, and the caller's table is replaced only when the load succeeds.
 */
#include "app/color_palette.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_scan.h"
#include "platform/paths.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Fills indices 0 to 81 of a table in this order; every entry's flags stay 0 from the member
// default.
constexpr std::array<PaletteEntry, kBuiltInColorCount> kBuiltIn = {{
    {0, 255, 0},     {255, 0, 255},   {255, 192, 0},   {0, 255, 255},   {64, 192, 64},
    {255, 0, 0},     {255, 144, 0},   {64, 192, 255},  {0, 160, 0},     {160, 0, 160},
    {160, 160, 0},   {0, 160, 160},   {0, 143, 0},     {160, 0, 0},     {160, 128, 0},
    {0, 128, 160},   {0, 255, 0},     {0, 255, 255},   {255, 0, 255},   {0, 0, 0},
    {208, 208, 208}, {0, 0, 0},       {112, 224, 191}, {160, 160, 160}, {64, 80, 80},
    {224, 224, 224}, {224, 224, 224}, {208, 208, 208}, {192, 192, 192}, {176, 176, 176},
    {128, 128, 128}, {64, 64, 64},    {0, 0, 64},      {0, 92, 127},    {0, 64, 100},
    {93, 93, 128},   {208, 208, 208}, {0, 0, 0},       {160, 160, 160}, {208, 208, 208},
    {0, 0, 0},       {255, 255, 255}, {0, 0, 64},      {255, 255, 0},   {0, 92, 128},
    {0, 0, 255},     {0, 0, 0},       {0, 255, 0},     {127, 127, 0},   {255, 0, 0},
    {0, 255, 255},   {255, 255, 0},   {255, 255, 255}, {255, 255, 0},   {255, 255, 0},
    {255, 255, 0},   {255, 255, 255}, {0, 255, 255},   {255, 0, 0},     {0, 255, 0},
    {224, 224, 0},   {200, 200, 200}, {255, 0, 0},     {0, 0, 0},       {93, 93, 128},
    {0, 255, 0},     {255, 204, 102}, {255, 255, 153}, {255, 153, 51},  {255, 255, 204},
    {128, 255, 224}, {224, 255, 224}, {240, 255, 224}, {192, 240, 255}, {230, 240, 255},
    {240, 240, 255}, {240, 240, 128}, {255, 255, 192}, {255, 255, 224}, {240, 192, 240},
    {255, 230, 255}, {255, 240, 255},
}};

// Indexed by colour code: code 1 (kColorCodeDefault) names "GryColor.REF" and code 4
// (kColorCodePrint) names "PrnColor.REF".
constexpr const char* kColorFiles[kColorFileCount] = {
    "DspColor.REF", "GryColor.REF", "BluColor.REF", "IvyColor.REF", "PrnColor.REF", "UsrColor.REF"};

// A colour component, kept within a byte; a number beyond int's range
// saturates instead of wrapping onto a small one.
std::uint8_t Component(std::string_view token) {
  // Example: a token reading 300 gives 255, and one reading -7 gives 0.
  return static_cast<std::uint8_t>(std::clamp(LeadingInt(token), 0, 255));
}

}  // namespace

// A reference to a namespace-scope constant, so it stays valid for the whole run.
const std::array<PaletteEntry, kBuiltInColorCount>& BuiltInColors() { return kBuiltIn; }

PaletteTable InitialPalette() {
  // Value-initialised, so entries 82 to 255 all read {0, 0, 0, 0} after the copy below.
  PaletteTable table{};
  std::copy(kBuiltIn.begin(), kBuiltIn.end(), table.begin());
  return table;
}

void ApplyColorFileText(std::string_view text, PaletteTable& table) {
  std::istringstream in{std::string(text)};
  std::string line;
  // The first line is dropped whatever it holds, even when it already looks like an entry.
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      continue;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The stripping above keeps a CRLF file's '\r' out of the last token.
    const std::vector<std::string_view> tokens = SplitTokens(line, " \t");
    // A blank line or a lone index sets nothing.
    if (tokens.size() < 2) continue;
    const int index = LeadingInt(tokens[0]);
    // A first token that is no number reads as 0; only a real 0 names entry 0.
    if (index == 0 && tokens[0][0] != '0') continue;
    // Example: "300 10 20 30" is skipped because the table has only indices 0 to 255.
    if (index < 0 || index >= kPaletteSize) continue;
    PaletteEntry& entry = table[static_cast<std::size_t>(index)];
    // Example: "5 200" sets entry 5 to red 200 and flags 0, while its green and blue stay as they
    // were.
    entry.flags = 0;
    entry.red = Component(tokens[1]);
    if (tokens.size() > 2) entry.green = Component(tokens[2]);
    if (tokens.size() > 3) entry.blue = Component(tokens[3]);
  }
}

std::array<fs::path, kColorFileCount> ColorFileNames(const fs::path& folder) {
  std::array<fs::path, kColorFileCount> names;
  // Example: code 0 gives folder / "DspColor.REF".
  for (int i = 0; i < kColorFileCount; ++i) names[i] = folder / kColorFiles[i];
  return names;
}

bool LoadColorPaletteInto(PaletteTable& table, const fs::path* file, int color_code,
                          const std::array<fs::path, kColorFileCount>& names,
                          const fs::path& shipped_folder) {
  // The file is applied to this copy, and `table` is written only on the success paths at the end.
  PaletteTable work = table;
  fs::path name;
  // A given file wins over `color_code`; a code outside 0 to 5, such as -1, leaves `name` empty,
  // and nothing is opened.
  if (file) {
    name = *file;
  } else if (color_code >= 0 && color_code < kColorFileCount) {
    name = names[static_cast<std::size_t>(color_code)];
  }
  std::ifstream in;
  if (!name.empty()) {
    fs::path resolved = name;
    // When the lookup in the file's own folder finds a match, that path is opened; otherwise
    // `name` is opened as given.
    if (auto hit = platform::ResolveInFolder(name.parent_path(), name.filename().string())) {
      resolved = *hit;
    }
    in.open(resolved, std::ios::binary);
    // Only the file name is looked up in the shipped folder, whether it came from `file` or from
    // the code.
    if (!in.is_open() && !shipped_folder.empty()) {
      if (auto shipped = platform::ResolveInFolder(shipped_folder, name.filename().string())) {
        in.open(*shipped, std::ios::binary);
      }
    }
  }
  if (in.is_open()) {
    std::ostringstream text;
    text << in.rdbuf();
    ApplyColorFileText(text.str(), work);
  } else if (color_code != kColorCodeBuiltIn) {
    return false;
  } else {
    // Only entries 0 to 81 are reset; entries 82 to 255 keep what earlier files set.
    std::copy(kBuiltIn.begin(), kBuiltIn.end(), work.begin());
  }
  table = work;
  return true;
}

}  // namespace zb
