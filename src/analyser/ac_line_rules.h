#pragma once
// What the preparation's walks over netlist lines share: the tokens of a
// line, and the helper lines the small-signal copy leaves out.
#include <string_view>
#include <vector>

#include "common/text_scan.h"

namespace zb {

inline std::string_view LineText(std::string_view line) { return line.substr(0, line.find('\0')); }

inline std::vector<std::string_view> LineTokens(std::string_view line) {
  return SplitTokens(LineText(line), " \t\r\n");
}

inline std::string_view LineName(std::string_view line) {
  const auto tokens = LineTokens(line);
  return tokens.empty() ? std::string_view() : tokens[0];
}

// Comment, directive and probe lines carry no element.
inline bool IsElementLine(std::string_view line) {
  return !line.empty() && line[0] != '/' && line[0] != '*' && line[0] != '.';
}

inline bool NameEndsIn(std::string_view name, char last) {
  return !name.empty() && name.back() == last;
}

// The DC-only helper resistors behind coils and transformers, which have no
// part in the AC model: a resistor ending in 'a' right after a coil, and
// after a transformer the block that starts at the first resistor ending in
// 'a' (4 lines after a "t1", 5 after a "t2", 6 after the others; only names
// ending in 't' or 'a' may come between).
class HelperLineDrops {
 public:
  // Called for every element line in order; true when this one is left out.
  bool Drop(std::string_view name) {
    if (block_left_ > 0) {
      --block_left_;
      return true;
    }
    const bool helper = !name.empty() && name[0] == 'r' && NameEndsIn(name, 'a');
    const bool after_coil = after_coil_;
    after_coil_ = !name.empty() && name[0] == 'l';
    if (pending_block_ > 0) {
      if (helper) {
        block_left_ = pending_block_ - 1;
        pending_block_ = 0;
        return true;
      }
      if (!NameEndsIn(name, 't') && !NameEndsIn(name, 'a')) pending_block_ = 0;
    }
    if (helper && after_coil) return true;
    if (!name.empty() && name[0] == 't') {
      const char sub = name.size() > 1 ? name[1] : '\0';
      pending_block_ = sub == '1' ? 4 : sub == '2' ? 5 : 6;
    }
    return false;
  }

 private:
  bool after_coil_ = false;
  int pending_block_ = 0;
  int block_left_ = 0;
};

}  // namespace zb
