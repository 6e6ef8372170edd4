#pragma once
// The parts-library tables the schematic window owns: the dialog layouts and
// parameter tables of the part-model dialogs, the families' parameter lists
// with their seven model libraries, and the colour chooser's custom colours,
// with the folders they are read from. Every file opens by its full path.
//
// "default.plb" and each library file are taken from the user's folders when
// the user has a copy, else the program's shipped copy is read; register and
// delete always write the user's copy.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/part_kind.h"
#include "partlib/default_plb.h"
#include "partlib/dialog_layouts.h"
#include "partlib/library_writer.h"
#include "partlib/limits.h"
#include "partlib/model_family.h"
#include "partlib/model_library.h"
#include "partlib/param_sections.h"
#include "partlib/user_colors.h"

namespace zb {

struct PartsLibraryFolders {
  std::filesystem::path definitions;   // the program's "VeZid": the definition tables
  std::filesystem::path shipped;       // the program's data: default.plb and Library/
  std::filesystem::path documents;     // the user's default.plb; empty: none
  std::filesystem::path user_library;  // the user's Library folder; empty: none
  std::filesystem::path user;          // the user folder: MkColor.dat
};

class PartsLibrary {
 public:
  void SetFolders(PartsLibraryFolders folders) { folders_ = std::move(folders); }
  const PartsLibraryFolders& Folders() const { return folders_; }

  // With bit 0 of `function_code`: "default.plb" and every family's library
  // are read; without it (or without the file) there is no library.
  void LoadPartsLibrary(std::uint32_t function_code);
  // Each frees its table and reads its file: false when the file is missing
  // (the table is kept) or holds no section (the table is empty).
  bool ReadDialogLayouts();
  bool ReadParamTables();
  // One family's library again; a family without a section, or a file that
  // cannot be read, gives an empty list.
  void ReadModelLibrary(ModelFamily family);
  // A missing colour file leaves the colours as they are.
  void ReadUserColors();
  // False when the file cannot be written (the caller goes on silently).
  bool WriteUserColors() const;

  const DialogLayouts& Layouts() const { return layouts_; }
  const ParamSections& Sections() const { return sections_; }
  const DefaultPlb& ParamLists() const { return param_lists_; }
  const ModelLibrary& Library(ModelFamily family) const { return libraries_[FamilyIndex(family)]; }
  UserColors& Colors() { return colors_; }
  const UserColors& Colors() const { return colors_; }

  // The parameter-list file in use: the user's, else the shipped one.
  std::filesystem::path DefaultPlbFile() const;
  // The family's library file to read: the user's copy, else the shipped
  // one. Empty when the family has no section or its name is no plain file
  // name (a path, or one holding "..").
  std::filesystem::path LibraryFileToRead(ModelFamily family) const;
  // The user's copy that register and delete write; empty as above or when
  // the user has no library folder.
  std::filesystem::path LibraryFileToWrite(ModelFamily family) const;

  // What register and delete work on for `family`: the file in use, the
  // user's copy, the family's parameter list, and the family's library read
  // again afterwards. `owner` owns the message boxes. Made for one register
  // or delete: it refers to the parameter list as it is read now.
  LibraryEditContext EditContext(ModelFamily family, const void* owner);

  // What a newly placed part of `kind` takes from the library: its family's
  // block name and the defaults in row order. False when the family has no
  // section (or no library was loaded).
  bool DefaultPartModel(PartKind kind, std::string& name, std::vector<double>& values) const;

 private:
  PartsLibraryFolders folders_;
  DialogLayouts layouts_;
  ParamSections sections_;
  DefaultPlb param_lists_;
  std::array<ModelLibrary, kModelFamilyCount> libraries_;
  UserColors colors_{};
};

// A library name that names a file in the library folder and nothing else:
// not empty, no folder separator, no drive and no "..".
bool IsPlainLibraryName(std::string_view name_cp932);

}  // namespace zb
