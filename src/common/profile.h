#pragma once
// The settings-file helper: a file and a current section through which the
// settings reader and writer go key by key. Values are CP932 bytes as the file
// holds them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_file.h"

namespace zb {

class TProfile {
 public:
  TProfile() = default;

  // The full path of the settings file; returns the object.
  TProfile& SetFileName(const std::filesystem::path& path);
  void SetSection(std::string_view section);

  // key = text in the current section. False when the file could not be
  // written (the settings writer does not report it).
  bool WriteString(std::string_view key, std::string_view text);
  // The value written as "%d".
  bool WriteInt(std::string_view key, std::int32_t value);

  // The value (at most 259 bytes), or the default (null counts as empty)
  // when the file, section or key is missing.
  std::string GetString(std::string_view key, const char* default_text = nullptr) const;
  // The value's leading decimal digits ("12abc" gives 12), or the default
  // when the key is missing or its value does not start with a number.
  std::int32_t GetInt(std::string_view key, std::int32_t default_value) const;

  // Start-up takes many keys: from Hold to Release they come from one
  // reading of the file instead of one reading each. A write through this
  // object, or another file name, ends the hold.
  void Hold();
  void Release() { held_.reset(); }

  const std::filesystem::path& FileName() const { return file_name_; }
  const std::string& Section() const { return section_; }

 private:
  std::filesystem::path file_name_;
  std::string section_;
  std::optional<platform::ProfileSnapshot> held_;
};

}  // namespace zb
