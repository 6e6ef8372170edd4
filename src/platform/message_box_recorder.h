#pragma once
// Test responder for message boxes: records every box and answers from a
// queue (the default button when the queue is empty). Installed for its
// lifetime; restores the previous handler when destroyed.
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace zb::platform {

struct RecordedMessageBox {
  const void* owner = nullptr;
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // Queues the answer for the next box.
  void Answer(int button) { answers_.push_back(button); }
  const std::vector<RecordedMessageBox>& boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<RecordedMessageBox> boxes_;
  std::deque<int> answers_;
  MessageBoxHandler previous_;
};

}  // namespace zb::platform
