#pragma once
// Settings ("profile") files with the semantics the program was written
// against: case-insensitive sections and keys, defaults for missing keys,
// integers read from their leading digits, CP932 text with CR LF lines.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb::platform {

// Longest value returned by a read (longer values are cut).
inline constexpr std::size_t kProfileValueMax = 259;

// The value of `key` in `section`, or `default_value` when the file, section
// or key is missing. Values are CP932 bytes, trimmed of surrounding blanks.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view default_value);

// The leading optionally signed decimal digits of the value ("12abc" is 12,
// "-5" is -5, "abc" is 0), or `default_value` when the key is missing.
int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int default_value);

// A settings file read once: its reads answer as ReadProfileString and
// ReadProfileInt do, from the file as it stood when it was read (a missing or
// unreadable file has no keys).
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const std::filesystem::path& file);
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  int ReadInt(std::string_view section, std::string_view key, int default_value) const;

 private:
  std::vector<std::string> lines_;
};

// True when a read gives `value` back whole: within kProfileValueMax, no line
// feed inside (its line ends there), no blank or TAB at either end (they are
// trimmed), and not in matching quotes (they are removed).
bool ProfileHoldsValue(std::string_view value);

// Sets `key` in `section`, creating the file and section as needed and keeping
// every other line in place. The file is replaced atomically. False when it
// could not be written.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// Removes `key` (or with an empty key the whole section). False on a write
// failure; removing what is not there succeeds.
bool DeleteProfileKey(const std::filesystem::path& file, std::string_view section,
                      std::string_view key);

}  // namespace zb::platform
