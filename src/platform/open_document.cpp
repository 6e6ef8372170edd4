/*
 * Decides whether a link or a file may be opened, then hands it to the launcher installed with
 * SetDocumentLauncher. Links pass only when they are http or https with no whitespace. Files pass
 * only when they are regular files with no execute bit, no program extension on their name or
 * resolved name, and no ELF or #! header.
 */
#include "platform/open_document.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/ascii_case.h"

namespace zb::platform {

namespace {

DocumentLauncher& Launcher() {
  static DocumentLauncher launcher;
  return launcher;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // `prefix` must already be lower case; only the leading part of the text is folded.
  return text.size() >= prefix.size() && AsciiLowerCopy(text.substr(0, prefix.size())) == prefix;
}

// Extensions of files the desktop (or a Windows emulator behind it) would
// run rather than show.
bool IsProgramExtension(const std::filesystem::path& path) {
  static constexpr std::array<std::string_view, 14> kPrograms = {
      ".desktop", ".exe", ".com", ".bat", ".cmd", ".scr", ".pif",
      ".msi",     ".lnk", ".vbs", ".wsf", ".jar", ".sh",  ".appimage"};
  // Folded so that ".EXE" matches ".exe".
  const std::string ext = AsciiLowerCopy(path.extension().string());
  for (std::string_view p : kPrograms) {
    if (ext == p) return true;
  }
  return false;
}

// An ELF image or a script with an interpreter line.
bool HasProgramContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> head{};
  in.read(head.data(), head.size());
  // A missing or short file reads fewer bytes and is not counted as a program.
  const std::streamsize n = in.gcount();
  if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
  return n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}

}  // namespace

DocumentLauncher SetDocumentLauncher(DocumentLauncher launcher) {
  return std::exchange(Launcher(), std::move(launcher));
}

bool HasLinkScheme(std::string_view target) {
  const std::size_t colon = target.find(':');
  // At least two characters must come before the colon, so a drive path such as "C:\x" (colon at
  // 1) is not a link, while "mailto:x" is.
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!IsAsciiLetter(target[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = target[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

OpenDocumentResult CheckDocument(std::string_view target) {
  if (HasLinkScheme(target)) {
    const bool web = StartsWith(target, "http://") || StartsWith(target, "https://");
    return web && target.find_first_of(" \t\r\n") == std::string_view::npos
               ? OpenDocumentResult::kOpened
               : OpenDocumentResult::kRefusedLink;
  }
  namespace fs = std::filesystem;
  const fs::path path{std::string(target)};
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file passes this test.
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::is_regular_file(status)) return OpenDocumentResult::kNotFound;
  constexpr fs::perms kExec =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if ((status.permissions() & kExec) != fs::perms::none || IsProgramExtension(path) ||
      IsProgramExtension(fs::canonical(path, ec)) || HasProgramContent(path)) {
    return OpenDocumentResult::kRefusedProgram;
  }
  return OpenDocumentResult::kOpened;
}

OpenDocumentResult OpenDocument(std::string_view target) {
  const OpenDocumentResult check = CheckDocument(target);
  if (check != OpenDocumentResult::kOpened) return check;
  const DocumentLauncher& launcher = Launcher();
  if (!launcher) return OpenDocumentResult::kFailed;
  DocumentTarget t{std::string(target), HasLinkScheme(target)};
  if (!t.is_link) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(t.target, ec);
    // Files reach the launcher as absolute paths; if that conversion fails, the text is passed as
    // given.
    if (!ec) t.target = absolute.string();
  }
  return launcher(t) ? OpenDocumentResult::kOpened : OpenDocumentResult::kFailed;
}

}  // namespace zb::platform
