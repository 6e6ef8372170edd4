/*
 * Registers a model in a family's library text file or deletes one from it by rebuilding the whole
 * text. Both operations first call OpenForRewrite, which reads the source and probes the temporary
 * file beside the target. They then copy the lines with CRLF ends, finding each model by its "."
 * header and FindModelRows, and ReplaceLibrary finally puts the temporary file in place of the
 * target. File work goes through the context's LibraryFileSystem or a static real one. Refusals
 * and failures show a message box; on success the reload callback runs and a confirmation box
 * follows.
 */
#include "partlib/library_writer.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "partlib/definition_text.h"
#include "partlib/model_library.h"
#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/message_box.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWarningCaption = "ライブラリ操作の警告";
constexpr std::string_view kRegisterCaption = "ライブラリへの登録操作";
constexpr std::string_view kDeleteCaption = "ライブラリからの削除操作";
constexpr std::string_view kFullText =
    "登録部品点数が規定数に達しています。\nこの部品は登録できませんでした。";
constexpr std::string_view kNoNameText =
    "部品名が指定されていません。\nこの部品は登録されませんでした。";
constexpr std::string_view kUnfitNameText =
    "部品名に空白やタブは使えません（半角29文字まで）。\nこの部品は登録されませんでした。";
constexpr std::string_view kRegisterOpenText =
    "ライブラリファイルを開けませんでした。\nこの部品の登録はできませんでした。";
constexpr std::string_view kRegisterWriteText =
    "ライブラリ書込み用のファイルを開けませんでした。\nこの部品の登録はできませんでした。";
constexpr std::string_view kOverwriteText =
    "同じ部品名がライブラリから見つかりました。\n上書きして良いですか？";
constexpr std::string_view kRegisteredText = "部品は正常にライブラリに登録されました。";
constexpr std::string_view kDeleteOpenText =
    "ライブラリファイルを開けませんでした。\nこの部品の削除はできませんでした。";
constexpr std::string_view kDeleteWriteText =
    "ライブラリ書込み用のファイルを開けませんでした。\nこの部品の削除はできませんでした。";
constexpr std::string_view kDeleteAskText =
    "一旦ライブラリから登録部品を削除すると元には戻せません。\n削除操作を続けますか？";
constexpr std::string_view kDeletedText = "部品は正常にライブラリから削除されました。";
constexpr std::string_view kNotFoundText =
    "ライブラリには、同じ名前の部品はありませんでした。\n削除は実行されませんでした。";

constexpr std::string_view kLineEnd = "\r\n";

// Without a file system in the context, one function-local static instance serves every call.
LibraryFileSystem& FilesOf(const LibraryEditContext& c) {
  static LibraryFileSystem real;
  return c.files ? *c.files : real;
}

void Box(const LibraryEditContext& c, std::string_view text,
         std::string_view caption = kWarningCaption, unsigned flags = platform::kMbOk) {
  platform::MessageBox(c.owner, text, caption, flags);
}

void PutLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

void PutRow(std::string& out, std::string_view a, std::string_view b, std::string_view c) {
  out += a;
  out += '\t';
  out += b;
  out += '\t';
  out += c;
  out += kLineEnd;
}

// A header is any line whose first byte is '.', with the model name after it. A line of only
// blanks and TABs splits into no tokens, so it counts as blank.
bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '.'; }
bool IsBlankLine(std::string_view line) { return SplitTokens(line, " \t").empty(); }

// A model's rows in the file: from the line after its header up to the
// empty line, the next header or the end of the file, with its type row
// (comment lines may come first) and the type word the reader gives it.
struct ModelRows {
  std::size_t end = 0;                            // the line after its last row
  std::size_t type_row = std::string_view::npos;  // none
  std::int32_t word = 0;
};

// Scans from `first`, the line after the header, and stops at a blank line, a header or the end.
// The type row is the first non-comment row whose tokens TypeRowWord accepts; later rows are only
// walked to find the end. Without a type row the word stays the family's start word. Example:
// ".D1", "* note", "D 1 x", "" with first = 1 gives type_row 2 and end 3.
ModelRows FindModelRows(std::span<const std::string_view> lines, std::size_t first,
                        ModelFamily family) {
  ModelRows m;
  m.word = FamilyFacts(family).start_word;
  for (m.end = first; m.end < lines.size(); ++m.end) {
    const std::string_view line = lines[m.end];
    if (IsBlankLine(line) || IsHeader(line)) break;
    if (m.type_row != std::string_view::npos || line.front() == '*') continue;
    if (const auto word = TypeRowWord(SplitTokens(line, " \t"), family)) {
      m.type_row = m.end;
      m.word = *word;
    }
  }
  return m;
}

// Whether the reader gives `name` back whole from a header ".<name>": it
// stops at a blank or TAB and keeps 29 bytes, and a control character would
// break the line.
bool FitsLibrary(std::string_view name) {
  // Control bytes and DEL refuse the name, while bytes from 0x80 up pass. The rest is a round
  // trip: a name with a blank or TAB, or one longer than 29 bytes, comes back from NameAfterDot
  // different from what went in.
  const bool controls = std::any_of(name.begin(), name.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
  });
  return !controls && NameAfterDot("." + std::string(name), false) == name;
}

// An index past the end of the list yields "0", so a short value list writes zeros.
std::string_view ValueText(std::span<const std::string> values, std::size_t index) {
  return index < values.size() ? std::string_view(values[index]) : std::string_view("0");
}

// Writes `text` as the temporary file and puts it in place of the target,
// the old target kept as its backup. Any failed step puts everything back
// and removes the temporary file.
bool ReplaceLibrary(const LibraryEditContext& c, const fs::path& temp, std::string_view text) {
  // The temporary file is written before anything else moves, so a failed write leaves the target
  // as it was. The old backup is removed before the target is renamed onto its name. A target that
  // does not exist yet skips the backup step altogether.
  LibraryFileSystem& files = FilesOf(c);
  if (!files.WriteFile(temp, text)) {
    files.Remove(temp);
    return false;
  }
  const fs::path backup = LibraryBackupFile(c.target);
  const bool had_target = files.Exists(c.target);
  if (had_target) {
    if (!files.Remove(backup) || !files.Rename(c.target, backup)) {
      files.Remove(temp);
      return false;
    }
  }
  if (!files.Rename(temp, c.target)) {
    if (had_target) files.Rename(backup, c.target);
    files.Remove(temp);
    return false;
  }
  return true;
}

// Opens the source for reading and makes sure the temporary file can be
// written; the boxes name the operation. Empty on failure.
std::optional<std::string> OpenForRewrite(const LibraryEditContext& c, fs::path& temp,
                                          std::string_view open_text, std::string_view write_text) {
  // An empty source path counts as unreadable. The temporary file goes in the target's folder,
  // which is created when needed. Writing an empty file there probes the folder, so a write
  // failure is reported before the user is asked anything. `temp` is handed back for
  // ReplaceLibrary or for removal.
  LibraryFileSystem& files = FilesOf(c);
  std::optional<std::string> text;
  if (!c.source.empty()) text = files.ReadFile(c.source);
  if (!text) {
    Box(c, open_text);
    return std::nullopt;
  }
  temp = c.target.empty() ? fs::path() : c.target.parent_path() / kLibraryTempFileName;
  if (temp.empty() || !files.CreateFolder(temp.parent_path()) || !files.WriteFile(temp, "")) {
    if (!temp.empty()) files.Remove(temp);
    Box(c, write_text);
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> LibraryFileSystem::ReadFile(const fs::path& file) {
  return ReadTextFile(file);
}

bool LibraryFileSystem::WriteFile(const fs::path& file, std::string_view bytes) {
  // Binary mode writes the CRLF line ends exactly as they are in `bytes`.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool LibraryFileSystem::Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

bool LibraryFileSystem::Remove(const fs::path& file) {
  std::error_code ec;
  // A file that was not there reports no error and does not exist afterwards, so removing it
  // counts as success.
  fs::remove(file, ec);
  return !ec && !Exists(file);
}

bool LibraryFileSystem::Rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool LibraryFileSystem::CreateFolder(const fs::path& folder) {
  return platform::CreateFolderTree(folder);
}

// Takes values[0] and returns 1, so the parameters' values start at values[1].
int StandardTypeRow::WriteTypeRow(std::string& out, std::optional<std::string_view> first_word,
                                  std::span<const std::string> values,
                                  std::optional<std::string_view> comment) const {
  PutRow(out, first_word.value_or(keyword_), ValueText(values, 0), comment.value_or(comment_));
  return 1;
}

int SignedTypeRow::WriteTypeRow(std::string& out, std::optional<std::string_view> first_word,
                                std::span<const std::string> values,
                                std::optional<std::string_view> comment) const {
  const std::string_view value = ValueText(values, 0);
  // A value of zero or more picks the positive comment; for example "-1" picks negative_.
  const std::string& polarity = ParseSiValue(value) >= 0.0 ? positive_ : negative_;
  PutRow(out, first_word.value_or(keyword_), value, comment.value_or(polarity));
  return 1;
}

fs::path LibraryBackupFile(const fs::path& file) {
  fs::path backup = file;
  // "lib.txt" becomes "lib.bak", and "lib" becomes "lib.bak".
  backup.replace_extension(".bak");
  return backup;
}

bool RegisterInLibrary(const LibraryEditContext& c, int model_count, std::string_view name,
                       std::span<const std::string> values, std::int32_t sub_type_code,
                       const TypeRowWriter& type_row) {
  // All three checks come before any file is opened.
  if (model_count >= kMaxLibraryModels) {
    Box(c, kFullText);
    return false;
  }
  if (name.empty()) {
    Box(c, kNoNameText);
    return false;
  }
  if (!FitsLibrary(name)) {
    Box(c, kUnfitNameText);
    return false;
  }
  fs::path temp;
  const auto text = OpenForRewrite(c, temp, kRegisterOpenText, kRegisterWriteText);
  if (!text) return false;

  const std::vector<std::string_view> lines = SplitLines(*text);
  std::string out;
  bool found = false;
  std::size_t i = 0;
  // Lines are copied to `out` as they are read. A header of the same name but another sub-type
  // continues with i on its next line, so that model's rows are copied one by one in later passes.
  // After the first match, the inner loop copies the rest of the file.
  while (i < lines.size() && !found) {
    const std::string_view line = lines[i++];
    PutLine(out, line);
    if (!IsHeader(line) || NameAfterDot(line, false) != name) continue;
    // Another sub-type is another model of the same name.
    const ModelRows model = FindModelRows(lines, i, c.family);
    if (model.word != sub_type_code) continue;
    // On cancel the probe file is removed and the library is untouched.
    if (platform::MessageBox(c.owner, kOverwriteText, kWarningCaption,
                             platform::kMbOkCancel | platform::kMbIconExclamation) !=
        platform::kIdOk) {
      FilesOf(c).Remove(temp);
      return false;
    }
    found = true;
    // The old type row's first and third words are passed so the new row keeps its keyword and
    // comment, and only the value changes.
    std::vector<std::string_view> type_words;
    if (model.type_row != std::string_view::npos) {
      type_words = SplitTokens(lines[model.type_row], " \t");
    }
    const auto word = [&](std::size_t k) {
      return k < type_words.size() ? std::optional<std::string_view>(type_words[k]) : std::nullopt;
    };
    std::string type_text;
    // `used` is the number of value texts the type row took, so parameter k takes values[used +
    // k].
    const int used = type_row.WriteTypeRow(type_text, word(0), values, word(2));
    // A model without a type row gets one before its first row.
    bool type_written = false;
    std::vector<bool> written(c.params.size(), false);
    // Comment lines are copied unchanged. The type row is written where the old one stood, or
    // before the first other row when there was none. A row whose first word names a parameter
    // (ASCII case ignored) gets the new value and keeps its third word. Every other row is written
    // again as its first three words joined by TABs.
    for (; i < model.end; ++i) {
      const std::string_view row = lines[i];
      if (row.front() == '*') {
        PutLine(out, row);
        continue;
      }
      if (!type_written && (i == model.type_row || model.type_row == std::string_view::npos)) {
        out += type_text;
        type_written = true;
        if (i == model.type_row) continue;
      }
      const auto w = SplitTokens(row, " \t");
      const std::string_view a = w[0];
      const std::string_view b = w.size() > 1 ? w[1] : std::string_view();
      const std::string_view cc = w.size() > 2 ? w[2] : std::string_view();
      std::size_t k = 0;
      while (k < c.params.size() && !EqualsAsciiNoCase(a, c.params[k].name)) ++k;
      if (k < c.params.size()) {
        PutRow(out, a, ValueText(values, used + k), cc);
        written[k] = true;
      } else {
        PutRow(out, a, b, cc);
      }
    }
    // A model whose rows were all comments gets its type row after them.
    if (!type_written) out += type_text;
    // Parameters the old model lacked are appended with the family's comments.
    for (std::size_t k = 0; k < c.params.size(); ++k) {
      if (!written[k])
        PutRow(out, c.params[k].name, ValueText(values, used + k), c.params[k].comment);
    }
    PutLine(out, "");
    // The one empty line written above takes the place of the old one, which is skipped so the
    // file does not gain a blank line.
    if (i < lines.size() && IsBlankLine(lines[i])) ++i;
    for (; i < lines.size(); ++i) PutLine(out, lines[i]);
  }
  // A new model goes at the end: ".name", its type row, every parameter and an empty line.
  if (!found) {
    out += '.';
    PutLine(out, name);
    const int used = type_row.WriteTypeRow(out, std::nullopt, values, std::nullopt);
    for (std::size_t k = 0; k < c.params.size(); ++k) {
      PutRow(out, c.params[k].name, ValueText(values, used + k), c.params[k].comment);
    }
    PutLine(out, "");
  }

  if (!ReplaceLibrary(c, temp, out)) {
    Box(c, kRegisterWriteText);
    return false;
  }
  if (c.reload) c.reload();
  Box(c, kRegisteredText, kRegisterCaption);
  return true;
}

bool DeleteFromLibrary(const LibraryEditContext& c, std::string_view name,
                       std::int32_t sub_type_code) {
  fs::path temp;
  const auto text = OpenForRewrite(c, temp, kDeleteOpenText, kDeleteWriteText);
  if (!text) return false;

  const std::vector<std::string_view> lines = SplitLines(*text);
  std::string out;
  bool found = false;
  // Matching models are skipped and the scan goes on, so every model of that name and sub-type is
  // dropped.
  for (std::size_t i = 0; i < lines.size();) {
    const std::string_view line = lines[i++];
    if (!IsHeader(line) || NameAfterDot(line, false) != name) {
      PutLine(out, line);
      continue;
    }
    const ModelRows model = FindModelRows(lines, i, c.family);
    if (model.word != sub_type_code) {
      PutLine(out, line);
      continue;
    }
    // Dropped, comment lines and all, up to and with the empty line that
    // ends it (the next model's header stays).
    found = true;
    i = model.end;
    if (i < lines.size() && IsBlankLine(lines[i])) ++i;
  }

  LibraryFileSystem& files = FilesOf(c);
  // With nothing found, the probe file is removed and the library is reloaded anyway.
  if (!found) {
    files.Remove(temp);
    Box(c, kNotFoundText);
    if (c.reload) c.reload();
    return false;
  }
  // The question is asked only after the new text is built, and a cancel removes the probe file.
  if (platform::MessageBox(c.owner, kDeleteAskText, kWarningCaption, platform::kMbOkCancel) !=
      platform::kIdOk) {
    files.Remove(temp);
    return false;
  }
  if (!ReplaceLibrary(c, temp, out)) {
    Box(c, kDeleteWriteText);
    return false;
  }
  if (c.reload) c.reload();
  Box(c, kDeletedText, kDeleteCaption);
  return true;
}

}  // namespace zb
