#pragma once
// Shared libraries loaded by file name, their functions bound by ordinal.
// A library exports one symbol, `ZbExportTable`, returning a versioned table
// whose entry i is the function of ordinal i (null where there is none).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zb::platform {

inline constexpr std::uint32_t kExportTableVersion = 1;
inline constexpr const char* kExportTableSymbol = "ZbExportTable";

using ExportedFunction = void (*)();

struct ExportTable {
  std::uint32_t version;
  std::uint32_t count;  // entries, ordinal 0 included
  const ExportedFunction* entries;
};

using ExportTableFunction = const ExportTable* (*)();

// "vorlasset.dll" -> "libvorlasset.so": the name the build gives a library
// the program names by its Windows file name.
std::string NativeLibraryFileName(std::string_view windows_name);

class Library {
 public:
  // Loads `folder`/NativeLibraryFileName(`windows_name`) by absolute path.
  // Null when the file is missing, cannot be loaded, or has no valid table.
  static std::unique_ptr<Library> Load(const std::filesystem::path& folder,
                                       std::string_view windows_name);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The function of `ordinal`, or null when the table has none.
  ExportedFunction Ordinal(int ordinal) const;

  template <typename F>
  F Bind(int ordinal) const {
    return reinterpret_cast<F>(Ordinal(ordinal));
  }

 private:
  Library(void* handle, const ExportTable* table) : handle_(handle), table_(table) {}
  void* handle_;
  const ExportTable* table_;
};

}  // namespace zb::platform
