/*
 * Reads and writes settings keys through the platform profile functions, using the stored file
 * name and current section. Hold loads one ProfileSnapshot, and GetString and GetInt consult it
 * instead of the file while it is held; writes always go straight to the file and drop the
 * snapshot first.
 */
#include "common/profile.h"

#include <charconv>

#include "common/text_scan.h"
#include "platform/profile_file.h"

namespace zb {

TProfile& TProfile::SetFileName(const std::filesystem::path& path) {
  file_name_ = path;
  held_.reset();
  return *this;
}

void TProfile::Hold() { held_.emplace(file_name_); }

void TProfile::SetSection(std::string_view section) { section_ = section; }

bool TProfile::WriteString(std::string_view key, std::string_view text) {
  held_.reset();
  return platform::WriteProfileString(file_name_, section_, key, text);
}

bool TProfile::WriteInt(std::string_view key, std::int32_t value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminator, so the view spans exactly the digits it produced, at most 11
  // characters for an int32.
  return WriteString(key, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

std::string TProfile::GetString(std::string_view key, const char* default_text) const {
  const std::string_view fallback = default_text != nullptr ? default_text : "";
  if (held_) return held_->ReadString(section_, key, fallback);
  return platform::ReadProfileString(file_name_, section_, key, fallback);
}

std::int32_t TProfile::GetInt(std::string_view key, std::int32_t default_value) const {
  // Without a hold one snapshot is read here and serves both reads below, so the number check and
  // the value come from the same reading of the file.
  const std::optional<platform::ProfileSnapshot> read =
      held_ ? std::nullopt : std::make_optional<platform::ProfileSnapshot>(file_name_);
  const platform::ProfileSnapshot& file = held_ ? *held_ : *read;
  // A value that does not start with a number counts as missing, so a
  // damaged entry falls back to the caller's default instead of 0.
  if (ScanInt(file.ReadString(section_, key, "")).used == 0) return default_value;
  return file.ReadInt(section_, key, default_value);
}

}  // namespace zb
