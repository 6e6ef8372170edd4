#pragma once
// Most-recently-activated list of windows: position 0 is the window in front.
// The schematic window keeps its instruments here, each instrument its
// floating panels. The list does not own the windows. Also compiled into the
// companion library: keep this to the standard library.
#include <vector>

namespace zb {

class ZOrderMng {
 public:
  using Window = void*;

  explicit ZOrderMng(int capacity);  // at least 1
  virtual ~ZOrderMng();
  ZOrderMng(const ZOrderMng&) = delete;
  ZOrderMng& operator=(const ZOrderMng&) = delete;

  // Moves the window to the front, or inserts it there (the backmost window
  // drops out of a full list). True when it was listed already; false when
  // it was not, when the list is disabled (nothing changes) or for null.
  bool BringToFront(Window window);
  // Takes the window out, also while the list is disabled: a destroyed
  // window must never stay listed. False when it was not listed.
  bool Remove(Window window);
  int IndexOf(Window window) const;  // position, or -1
  // Iteration from the back to the front: GetPrev(GetCount() - 1), then
  // GetPrev(-1) until null. A start >= 0 sets the cursor. Null while disabled.
  Window GetPrev(int start);
  // Empties the list (not while disabled).
  void ClearAll();
  int GetCount() const;
  void SetEnable(bool enable) { enabled_ = enable; }
  bool IsEnabled() const { return enabled_; }

  int capacity() const { return capacity_; }

 private:
  int capacity_;
  std::vector<Window> slots_;  // capacity + 1, the last one always null
  int cursor_ = 0;
  bool enabled_ = true;
};

}  // namespace zb
