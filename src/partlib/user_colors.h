#pragma once
// The 16 custom colours of the colour chooser ("MkColor.dat" in the user
// folder): 16 little-endian 32-bit colour values (0x00BBGGRR), nothing else.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "partlib/limits.h"

namespace zb {

using UserColors = std::array<std::uint32_t, kUserColorCount>;

// A missing file leaves `colors` as they are (false); a colour the file is
// too short for becomes 0.
bool ReadUserColorFile(const std::filesystem::path& file, UserColors& colors);
// Writes all 16 colours; false when the file cannot be written, and then the
// file on disk is as it was.
bool WriteUserColorFile(const std::filesystem::path& file, const UserColors& colors);

}  // namespace zb
