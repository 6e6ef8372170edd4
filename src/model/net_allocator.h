#pragma once
// Net numbers 1..29999 for the tracer: the lowest given-back number first,
// else the next new one. Whether a number may be given back (no other item
// still carries it) is decided by the caller (AllocNet).
#include <cstdint>
#include <vector>

namespace zb {

class NetAllocator {
 public:
  // The lowest given-back number (taken off the list), else the next new one.
  std::int32_t Request();
  // Puts `net` into the ascending free list once. The list grows as needed:
  // a long editing session can give back more numbers than any fixed table.
  void Release(std::int32_t net);
  // Starts again at `next_new` with an empty free list (after the netlist
  // renumbered the nets compactly).
  void Restart(std::int32_t next_new);

  std::int32_t next_new() const { return next_new_; }
  const std::vector<std::int32_t>& free_list() const { return free_; }

 private:
  std::int32_t next_new_ = 1;
  std::vector<std::int32_t> free_;
};

}  // namespace zb
