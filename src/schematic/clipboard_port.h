#pragma once
// The system clipboard as the edit commands use it: one entry in the
// program's own format beside whatever other programs put there. The Qt
// clipboard implements it; tests use a fake.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zb {

class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  // Empties the clipboard and puts the block on it in the program's format.
  virtual void Put(std::span<const std::uint8_t> block) = 0;
  // The bytes in the program's format; none when the clipboard holds none.
  virtual std::optional<std::vector<std::uint8_t>> Get() const = 0;
  // Whether the clipboard holds anything in the program's format.
  virtual bool Has() const = 0;
  // Empties the clipboard, other programs' data included.
  virtual void Clear() = 0;
};

}  // namespace zb
