#pragma once
// File-open and file-save dialogs through one replaceable function, as the
// message boxes are: core code says what it asks for, the UI installs Qt's
// dialog at program start, tests install a scripted answer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zb::platform {

struct FileChooserRequest {
  bool save = false;    // a save dialog; else an open dialog
  std::string caption;  // UTF-8; empty: the dialog's own
  // The program's filter form, UTF-8: "description|pattern|description|pattern|".
  std::string filter;
  std::filesystem::path folder;  // where the dialog starts
  std::string initial_name;      // UTF-8 ("*.wav" or a file name)
  bool must_exist = false;       // the chosen file must exist (open dialogs)
  bool ask_overwrite = false;    // save dialogs ask before replacing a file
};

// The chosen file, or nothing when the user cancelled. `owner` is the owning
// window (a QWidget* in the UI) or null.
using FileChooserHandler = std::function<std::optional<std::filesystem::path>(
    const void* owner, const FileChooserRequest& request)>;

// Asks through the installed handler; without one (headless use) every
// request is cancelled.
std::optional<std::filesystem::path> ChooseFile(const void* owner,
                                                const FileChooserRequest& request);

// Installs `handler` and returns the previous one.
FileChooserHandler SetFileChooserHandler(FileChooserHandler handler);

// The (description, pattern) pairs of a filter text; a trailing piece
// without its pattern is dropped.
std::vector<std::pair<std::string, std::string>> SplitFileFilter(const std::string& filter);

// Test responder: answers every request from a queue (an empty answer
// cancels; an empty queue cancels) and records the requests. Installed for
// its lifetime.
class ScriptedFileChooser {
 public:
  ScriptedFileChooser();
  ~ScriptedFileChooser();
  ScriptedFileChooser(const ScriptedFileChooser&) = delete;
  ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

  void Answer(std::optional<std::filesystem::path> file) { answers_.push_back(std::move(file)); }
  const std::vector<FileChooserRequest>& requests() const { return requests_; }

 private:
  std::vector<std::optional<std::filesystem::path>> answers_;
  std::size_t next_ = 0;
  std::vector<FileChooserRequest> requests_;
  FileChooserHandler previous_;
};

}  // namespace zb::platform
