/*
 * Finds and loads the parts-library files that PartsLibrary holds. Each family's library file and
 * the parameter-list file are looked up first in the user's folder and then in the shipped folder,
 * with names matched in any case through platform::ResolveInFolder. LoadPartsLibrary reads or
 * clears the parameter lists first and only then rereads every family's library, because each
 * library read takes its file name and its rows from those lists. EditContext gathers the read
 * path, the write path, the family's rows and a reload callback for one register or delete. The
 * other readers each take one definition or colour file from a fixed folder.
 */
#include "partlib/parts_library.h"

#include "platform/cp932.h"
#include "platform/paths.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

// A file of `folder` by its name in any case. A folder that is not set has
// no files (never the current folder's).
std::optional<fs::path> FileIn(const fs::path& folder, std::string_view native_name) {
  // An unset folder gives no file, so an empty path is never resolved as the current directory.
  if (folder.empty()) return std::nullopt;
  return platform::ResolveInFolder(folder, native_name);
}

// The user's file when it exists, else the shipped one (which may be missing).
fs::path UserOrShipped(const fs::path& user_folder, const fs::path& shipped_folder,
                       std::string_view native_name) {
  if (auto hit = FileIn(user_folder, native_name)) return *hit;
  if (auto hit = FileIn(shipped_folder, native_name)) return *hit;
  // When neither copy exists, the shipped path is still returned even though the file is missing;
  // only with no shipped folder is the result empty, which callers treat as no file.
  return shipped_folder.empty() ? fs::path() : shipped_folder / std::string(native_name);
}

}  // namespace

bool IsPlainLibraryName(std::string_view name) {
  // ".." is refused anywhere in the name, not only as a whole path segment, so "a..b" is rejected
  // too.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : {'/', '\\', ':'}) {
    // The separators and the drive colon are searched with platform::FindCharCp932 on the CP932
    // name rather than with a plain byte search.
    if (platform::FindCharCp932(name, c) != std::string_view::npos) return false;
  }
  return true;
}

fs::path PartsLibrary::DefaultPlbFile() const {
  return UserOrShipped(folders_.documents, folders_.shipped, kDefaultPlbFileName);
}

fs::path PartsLibrary::LibraryFileToRead(ModelFamily family) const {
  const int section = param_lists_.FamilySection(family);
  // A negative section means the family has no section in the parameter lists, so there is no file
  // to read.
  if (section < 0) return {};
  const std::string& name = param_lists_.Section(section).name;
  if (!IsPlainLibraryName(name)) return {};
  // The name stays CP932 for the check and is converted only to build the path. The shipped copy
  // is looked up under the shipped folder's library subfolder.
  return UserOrShipped(folders_.user_library, folders_.shipped / kLibraryFolderName,
                       platform::Cp932ToUtf8(name));
}

fs::path PartsLibrary::LibraryFileToWrite(ModelFamily family) const {
  const int section = param_lists_.FamilySection(family);
  // Writing never falls back to the shipped folder: without a user library folder there is nothing
  // to write.
  if (section < 0 || folders_.user_library.empty()) return {};
  const std::string& name = param_lists_.Section(section).name;
  if (!IsPlainLibraryName(name)) return {};
  const std::string native = platform::Cp932ToUtf8(name);
  // An existing user file is reused with its own letter case, so a name that differs only in case
  // does not make a second file; otherwise a new path is built from the converted name.
  if (auto hit = FileIn(folders_.user_library, native)) return *hit;
  return folders_.user_library / native;
}

LibraryEditContext PartsLibrary::EditContext(ModelFamily family, const void* owner) {
  LibraryEditContext c;
  c.owner = owner;
  c.family = family;
  c.source = LibraryFileToRead(family);
  c.target = LibraryFileToWrite(family);
  c.params = param_lists_.FamilyRows(family);
  // The callback captures this, so the context must not outlive the PartsLibrary; it rereads only
  // this family.
  c.reload = [this, family] { ReadModelLibrary(family); };
  return c;
}

void PartsLibrary::LoadPartsLibrary(std::uint32_t function_code) {
  const fs::path plb = DefaultPlbFile();
  // The lists are read only when the function code carries the kFunctionCodeLibrary bit and a
  // parameter-list path exists; otherwise they are cleared.
  if ((function_code & kFunctionCodeLibrary) == 0 || plb.empty()) {
    param_lists_.Clear();
  } else {
    param_lists_.ReadFile(plb);
  }
  // Runs in both branches: after Clear no family finds a section, so every library is emptied
  // rather than left stale.
  for (int f = 0; f < kModelFamilyCount; ++f) ReadModelLibrary(static_cast<ModelFamily>(f));
}

void PartsLibrary::ReadModelLibrary(ModelFamily family) {
  ModelLibrary& library = libraries_[FamilyIndex(family)];
  const fs::path file = LibraryFileToRead(family);
  // No path (no section or a name that is not plain) empties the list instead of keeping models
  // from an earlier read.
  if (file.empty()) {
    library.Clear();
    return;
  }
  library.ReadFile(file, family, param_lists_.FamilyRows(family));
}

bool PartsLibrary::ReadDialogLayouts() {
  const auto file = FileIn(folders_.definitions, kDialogLayoutFileName);
  // Short-circuits: a missing file returns false without touching the layouts.
  return file && layouts_.ReadFile(*file);
}

bool PartsLibrary::ReadParamTables() {
  const auto file = FileIn(folders_.definitions, kParamTableFileName);
  return file && sections_.ReadFile(*file);
}

void PartsLibrary::ReadUserColors() {
  // With no user folder nothing is read and the colours stay as they are.
  if (!folders_.user.empty()) ReadUserColorFile(folders_.user / kUserColorFileName, colors_);
}

bool PartsLibrary::WriteUserColors() const {
  return !folders_.user.empty() && WriteUserColorFile(folders_.user / kUserColorFileName, colors_);
}

bool PartsLibrary::DefaultPartModel(PartKind kind, std::string& name,
                                    std::vector<double>& values) const {
  const auto family = FamilyOfKind(kind);
  if (!family) return false;
  const int section = param_lists_.FamilySection(*family);
  if (section < 0) return false;
  name = param_lists_.Section(section).block_name;
  values.clear();
  // One value per row in section order; name and values are written only once the family and
  // section are found.
  for (const PlbRow& row : param_lists_.Rows(section)) values.push_back(row.value);
  return true;
}

}  // namespace zb
