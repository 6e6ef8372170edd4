/*
 * Installs a lambda that records each box before answering, takes queued answers first in, first
 * out, and restores the previous handler on destruction.
 */
#include "platform/message_box_recorder.h"

namespace zb::platform {

MessageBoxRecorder::MessageBoxRecorder() {
  previous_ = SetMessageBoxHandler(
      [this](const void* owner, std::string_view text, std::string_view caption, unsigned flags) {
        boxes_.push_back({owner, std::string(text), std::string(caption), flags});
        if (answers_.empty()) return DefaultButton(flags);
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
      });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(std::move(previous_)); }

}  // namespace zb::platform
