#pragma once
// The companion library's writer as the program's Save calls it.
#include <cstdint>
#include <vector>

#include "companion/file_save.h"
#include "companion/file_save_tables.h"
#include "model/circuit_model.h"
#include "platform/global_memory.h"

namespace zb::test {

// The writer's images of circuits in use, through one lent block.
class CircuitWriter {
 public:
  CircuitWriter() : block_(platform::GlobalAlloc(1'100'000)) {}
  ~CircuitWriter() { platform::GlobalFree(block_); }
  CircuitWriter(const CircuitWriter&) = delete;
  CircuitWriter& operator=(const CircuitWriter&) = delete;

  std::vector<std::uint8_t> Image(const CircuitModel& model) {
    tables_.UseCircuit(model);
    const int n = FileSave(&tables_.save, &block_, 0);
    std::vector<std::uint8_t> image;
    if (n > 0) {
      const auto* p = static_cast<const std::uint8_t*>(platform::GlobalLock(block_));
      image.assign(p, p + n);
    }
    return image;
  }

 private:
  FileSaveTables tables_;
  platform::GlobalHandle block_;
};

}  // namespace zb::test
