#pragma once
// Writing a whole file so that it is either replaced completely or left as
// it was: the bytes go to a temporary file beside the target, reach the disk,
// and only then take the target's name.
#include <cstdint>
#include <filesystem>
#include <span>

namespace zb::platform {

// False when any step fails; the target is then untouched and no temporary
// file stays behind.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace zb::platform
