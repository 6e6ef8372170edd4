#pragma once
// Registering a model in a family's library file and deleting one from it.
// The new file is written beside the library as "libtemp.txt" and replaces
// it by rename, the old file kept as the backup; every step is checked, and
// after a failure the library is as it was and the temporary file is gone.
// The file read is the one in use (the user's copy or the shipped one); the
// file written is always the user's copy.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "partlib/default_plb.h"
#include "partlib/limits.h"
#include "partlib/model_family.h"

namespace zb {

// The file operations of a rewrite, replaceable so that a failing step can
// be tried.
class LibraryFileSystem {
 public:
  virtual ~LibraryFileSystem() = default;
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& file);
  // Creates or truncates `file` and writes `bytes`; true when all are written.
  virtual bool WriteFile(const std::filesystem::path& file, std::string_view bytes);
  virtual bool Exists(const std::filesystem::path& file);
  // True when `file` is gone afterwards (also when there was none).
  virtual bool Remove(const std::filesystem::path& file);
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual bool CreateFolder(const std::filesystem::path& folder);
};

// How a family writes the type row of a model. The row is appended to `out`
// with its line end; the result is the number of value texts it used.
class TypeRowWriter {
 public:
  virtual ~TypeRowWriter() = default;
  virtual int WriteTypeRow(std::string& out, std::optional<std::string_view> first_word,
                           std::span<const std::string> values,
                           std::optional<std::string_view> comment) const = 0;
};

// The families' type row: "<keyword>\t<first value text>\t<comment>", the
// keyword and comment given by the family unless the row being rewritten
// has its own. Uses one value text.
class StandardTypeRow : public TypeRowWriter {
 public:
  StandardTypeRow(std::string keyword, std::string comment)
      : keyword_(std::move(keyword)), comment_(std::move(comment)) {}
  int WriteTypeRow(std::string& out, std::optional<std::string_view> first_word,
                   std::span<const std::string> values,
                   std::optional<std::string_view> comment) const override;

 private:
  std::string keyword_;
  std::string comment_;
};

// The type row of the families whose type word carries a polarity: the
// default comment names the polarity of the word the first value text holds
// ("NPN"/"PNP", "Nch"/"Pch").
class SignedTypeRow : public TypeRowWriter {
 public:
  SignedTypeRow(std::string keyword, std::string positive, std::string negative)
      : keyword_(std::move(keyword)),
        positive_(std::move(positive)),
        negative_(std::move(negative)) {}
  int WriteTypeRow(std::string& out, std::optional<std::string_view> first_word,
                   std::span<const std::string> values,
                   std::optional<std::string_view> comment) const override;

 private:
  std::string keyword_;
  std::string positive_;
  std::string negative_;
};

struct LibraryEditContext {
  const void* owner = nullptr;               // owner of the message boxes
  ModelFamily family = ModelFamily::kDiode;  // whose type rows the file holds
  std::filesystem::path source;              // the library file in use
  std::filesystem::path target;              // the user's copy to write
  std::span<const PlbRow> params;            // the family's parameter list
  LibraryFileSystem* files = nullptr;        // null: the real file system
  std::function<void()> reload;              // re-reads the family's library
};

// Registers the model `name` (CP932) with the value texts of the family's
// type row followed by one per parameter. `model_count` is the number of
// models the library holds now. A model of that name and sub-type code (its
// type word as the reader gives it) is overwritten after asking, keeping its
// comment lines as they are and its rows that name no parameter; else the
// model is appended. A name the library cannot hold (one the reader would
// cut: a blank, a TAB, more than 29 bytes) is refused. True when the library
// was rewritten.
bool RegisterInLibrary(const LibraryEditContext& context, int model_count, std::string_view name,
                       std::span<const std::string> values, std::int32_t sub_type_code,
                       const TypeRowWriter& type_row);

// Deletes every model named `name` with that sub-type code, after asking.
// A name that is not there leaves the file untouched. True when deleted.
bool DeleteFromLibrary(const LibraryEditContext& context, std::string_view name,
                       std::int32_t sub_type_code);

// The backup name of a library file: the name up to its last "." followed
// by ".bak", or the whole name followed by ".bak" when it has no ".".
std::filesystem::path LibraryBackupFile(const std::filesystem::path& file);

}  // namespace zb
