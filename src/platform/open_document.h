#pragma once
// Opening a document or a web link with the desktop's default handler, as a
// courseware page asks for it, without ever starting a program: executables,
// scripts, desktop entries and program files are refused, and so is every
// link but http:// and https://. The launcher is replaceable: the UI
// installs the desktop's, tests install a recorder.
#include <functional>
#include <string>
#include <string_view>

namespace zb::platform {

enum class OpenDocumentResult {
  kOpened,
  kRefusedProgram,  // the target runs as a program
  kRefusedLink,     // a link of another kind than http(s)
  kNotFound,        // no such file (or not a plain file)
  kFailed,          // the desktop could not open it
};

// What a launcher receives: a checked local file (native UTF-8 path) or an
// http(s) link.
struct DocumentTarget {
  std::string target;
  bool is_link = false;
};
using DocumentLauncher = std::function<bool(const DocumentTarget& target)>;

// Installs `launcher` and returns the previous one. Without a launcher
// nothing opens (kFailed).
DocumentLauncher SetDocumentLauncher(DocumentLauncher launcher);

// True for a text of the form scheme:... whose scheme has at least two
// letters (so "C:\..." stays a path).
bool HasLinkScheme(std::string_view target);

// The check alone: kOpened means the target may be opened.
OpenDocumentResult CheckDocument(std::string_view target);

// Checks the target (a native UTF-8 path or a link) and hands it to the
// launcher.
OpenDocumentResult OpenDocument(std::string_view target);

}  // namespace zb::platform
