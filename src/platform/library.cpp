/*
 * Maps a Windows library name to a native shared object, loads it from one folder, and takes its
 * functions from the export table it returns. The dlopen handle is kept until the Library is
 * destroyed.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/ascii_case.h"

namespace zb::platform {

std::string NativeLibraryFileName(std::string_view windows_name) {
  std::string stem(windows_name);
  const auto dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  // Example: "FTD2XX.dll" becomes "libftd2xx.so". Only the last extension is removed, and only the
  // stem is lower-cased.
  return "lib" + AsciiLowerCopy(stem) + ".so";
}

std::unique_ptr<Library> Library::Load(const std::filesystem::path& folder,
                                       std::string_view windows_name) {
  // Only the named file in the given folder: never a search path.
  const auto file = std::filesystem::absolute(folder / NativeLibraryFileName(windows_name));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  // RTLD_NOW makes unresolved symbols fail here rather than at a first call.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto table_fn = reinterpret_cast<ExportTableFunction>(dlsym(handle, kExportTableSymbol));
  const ExportTable* table = table_fn ? table_fn() : nullptr;
  if (!table || table->version != kExportTableVersion || !table->entries) {
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<Library>(new Library(handle, table));
}

Library::~Library() { dlclose(handle_); }

ExportedFunction Library::Ordinal(int ordinal) const {
  // Negative ordinals are rejected before the unsigned comparison.
  if (ordinal < 0 || static_cast<std::uint32_t>(ordinal) >= table_->count) return nullptr;
  return table_->entries[ordinal];
}

}  // namespace zb::platform
