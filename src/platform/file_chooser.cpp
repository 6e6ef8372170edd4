/*
 * Routes file dialogs through a handler held in a function-local static and swapped with
 * SetFileChooserHandler. ScriptedFileChooser swaps in its own lambda for its lifetime and puts the
 * previous handler back when destroyed.
 */
#include "platform/file_chooser.h"

#include <utility>

namespace zb::platform {

namespace {

FileChooserHandler& Handler() {
  static FileChooserHandler handler;
  return handler;
}

}  // namespace

std::optional<std::filesystem::path> ChooseFile(const void* owner,
                                                const FileChooserRequest& request) {
  const FileChooserHandler& handler = Handler();
  // An empty std::function counts as no handler.
  if (!handler) return std::nullopt;
  return handler(owner, request);
}

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

std::vector<std::pair<std::string, std::string>> SplitFileFilter(const std::string& filter) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string::npos ? filter.size() : bar;
    pieces.push_back(filter.substr(start, end - start));
    // Example: "Wave|*.wav|All|*.*|" gives four pieces. The final bar sets start to the size, so
    // no empty piece follows it, while empty pieces between two bars are kept.
    start = end + 1;
  }
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) out.emplace_back(pieces[i], pieces[i + 1]);
  return out;
}

ScriptedFileChooser::ScriptedFileChooser() {
  previous_ = SetFileChooserHandler([this](const void*, const FileChooserRequest& request) {
    // The request is recorded before the answer is chosen, so cancelled requests are recorded too.
    requests_.push_back(request);
    if (next_ >= answers_.size()) return std::optional<std::filesystem::path>();
    return answers_[next_++];
  });
}

ScriptedFileChooser::~ScriptedFileChooser() { SetFileChooserHandler(std::move(previous_)); }

}  // namespace zb::platform
