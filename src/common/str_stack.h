#pragma once
// A fixed-capacity stack of texts: the page history of courseware links.
// Non-empty texts always stand in the leading slots; slot 0 is the top.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class StrStack {
 public:
  // Size of one slot's buffer; a text of at most kSlotSize - 1 bytes fits.
  static constexpr std::size_t kSlotSize = 512;

  explicit StrStack(std::int32_t slot_count);
  virtual ~StrStack();
  StrStack(const StrStack&) = delete;
  StrStack& operator=(const StrStack&) = delete;

  // Puts a text on top; when full the oldest entry is lost. Null or empty
  // changes nothing; a longer text is cut to fit the slot.
  void Push(const char* text);
  void Push(std::string_view text);
  // Appends a text below the existing entries (rebuilding a stored history);
  // nothing happens when no slot is free. Null or empty changes nothing.
  void Add(const char* text);
  void Add(std::string_view text);
  // Takes the top text (empty when there is none) into `buffer` of
  // `capacity` bytes, cut to fit, and returns `buffer`; a null buffer changes
  // nothing and returns null.
  char* Pop(char* buffer, std::size_t capacity);
  std::string Pop();
  void Clear();
  // Number of leading non-empty slots.
  std::int32_t Count() const;
  std::int32_t SlotCount() const { return static_cast<std::int32_t>(slots_.size()); }

 private:
  std::vector<std::unique_ptr<char[]>> slots_;
};

}  // namespace zb
