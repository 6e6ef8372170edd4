#pragma once
// The program-wide colour palette: 256 entries of which the first 82 are the
// program's colours, replaceable by one of the colour files (".REF").
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/command_ids.h"

namespace zb {

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

using PaletteTable = std::array<PaletteEntry, kPaletteSize>;

// The 82 colours the program starts with.
const std::array<PaletteEntry, kBuiltInColorCount>& BuiltInColors();

// The palette at start: the built-in colours, the other entries 0.
PaletteTable InitialPalette();

// Applies the text of a colour file: the first line is skipped; every other
// line holds index, red, green, blue separated by blanks. Entries the text
// does not name keep their colour; a line with only two or three numbers
// changes only red, or red and green.
void ApplyColorFileText(std::string_view text, PaletteTable& table);

// The file names of the colour codes 0..5, in `folder` (the user folder, to
// which the first run copies them).
std::array<std::filesystem::path, kColorFileCount> ColorFileNames(
    const std::filesystem::path& folder);

// Loads a colour file into `table`. With no file the file of `color_code` is
// taken (none for the built-in code -1). A file that cannot be opened leaves
// the table unchanged and gives false, except with the built-in code, where
// the built-in colours come back and the result is true. A colour file
// missing from the user's folder is taken from `shipped_folder` (the copy
// delivered with the program) when one is given.
bool LoadColorPaletteInto(PaletteTable& table, const std::filesystem::path* file, int color_code,
                          const std::array<std::filesystem::path, kColorFileCount>& names,
                          const std::filesystem::path& shipped_folder = {});

}  // namespace zb
