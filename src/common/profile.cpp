#include "common/profile.h"

#include <charconv>

#include "common/text_scan.h"
#include "platform/profile_file.h"

namespace zb {

TProfile& TProfile::SetFileName(const std::filesystem::path& path) {
  file_name_ = path;
  return *this;
}

void TProfile::SetSection(std::string_view section) { section_ = section; }

bool TProfile::WriteString(std::string_view key, std::string_view text) {
  return platform::WriteProfileString(file_name_, section_, key, text);
}

bool TProfile::WriteInt(std::string_view key, std::int32_t value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return WriteString(key, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

std::string TProfile::GetString(std::string_view key, const char* default_text) const {
  return platform::ReadProfileString(file_name_, section_, key,
                                     default_text != nullptr ? default_text : "");
}

std::int32_t TProfile::GetInt(std::string_view key, std::int32_t default_value) const {
  // A value that does not start with a number counts as missing, so a
  // damaged entry falls back to the caller's default instead of 0.
  const std::string text = platform::ReadProfileString(file_name_, section_, key, "");
  if (ScanInt(text).used == 0) return default_value;
  return platform::ReadProfileInt(file_name_, section_, key, default_value);
}

}  // namespace zb
