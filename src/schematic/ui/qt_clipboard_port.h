#pragma once
// The Qt clipboard under the program's private MIME type: what the
// schematic window copies lives beside other programs' text and pictures
// and is read back only from its own entry.
#include <QString>

#include "schematic/clipboard_port.h"

namespace zb {

// The program's format: one selection block with its header words.
inline const QString kSelectionBlockMimeType =
    QStringLiteral("application/x-zolvemberanth-selection-block");

class QtClipboardPort : public ClipboardPort {
 public:
  void Put(std::span<const std::uint8_t> block) override;
  std::optional<std::vector<std::uint8_t>> Get() const override;
  bool Has() const override;
  void Clear() override;
};

}  // namespace zb
