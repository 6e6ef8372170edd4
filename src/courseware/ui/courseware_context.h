#pragma once
// What the sheet objects need of the program around the schematic window:
// the folder their stored paths are relative to, where an answer box
// reports its answer, the built-in placeholder picture and a Mark
// button's score.
#include <QImage>
#include <functional>
#include <string>
#include <string_view>

namespace zb {

struct CoursewareContext {
  // The stored (CP932, "\\") folder of the current circuit file; the
  // program folder in the guide's document mode.
  std::function<std::string()> base_folder;
  // The folder stored paths are written relative to: the circuit file's
  // while a file is written, none (whole paths) for the blocks of the undo
  // history, the clipboard, the copy buffers and page data, which may be
  // read back under another circuit folder.
  std::function<std::string()> write_folder;
  // Whether the stored form being written or read is a circuit file's, which
  // holds a path in 255 bytes; the blocks keep whole paths (unset: a block).
  std::function<bool()> file_form;
  // For the file being read, when it is one of the program's state files
  // (the held circuit, the state kept at exit): the stored folder of the
  // circuit it stands for; empty otherwise. Earlier runs wrote such files
  // with their paths relative to that folder.
  std::function<std::string(std::string_view file_read)> state_circuit_folder;
  // While a state file is read: that folder, tried for a file the stored
  // path does not name beside the state file.
  std::function<std::string()> earlier_base_folder;
  // An answer box's new answer, one second after the last key.
  std::function<void(std::string_view question, std::string_view answer)> answer_changed;
  // Picture 5050: shown for a picture whose file cannot be read.
  QImage placeholder;
  // A Mark button's score caption for the current page, from its command.
  std::function<std::string(std::string_view command)> mark_score;
};

}  // namespace zb
