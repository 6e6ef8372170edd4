#pragma once
// Shipped sample circuits are written by the program's own circuit-file
// writer: the tests build each one with the editor's operations, take the
// writer's image and compare it with the delivered file (or, with the
// named environment variable set to 1, write the delivered file instead).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "companion/file_save.h"
#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "platform/global_memory.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"

namespace zb::test {

// The editor's view of the model: terminal points from the shipped symbols.
class SymbolModelHost : public ModelHost {
 public:
  SymbolModelHost() : geometry_(symbols_) {
    EXPECT_TRUE(ReadSymbolFile(symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  SymbolStore symbols_;
  SymbolPartGeometry geometry_;
};

inline void PlaceWithValue(CircuitModel& m, PartKind kind, int x, int y, const char* value) {
  ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, x, y}), kRegisterDone);
  PartRecord& part = m.Parts[m.PartCount - 1];
  part.value_text.fill(0);
  std::strncpy(part.value_text.data(), value, part.value_text.size() - 1);
}

// Traces the points an edit collected, as the editor does after each edit.
inline void Retrace(CircuitModel& m) {
  const std::vector<SheetPoint> points = std::move(m.ChangedPoints);
  m.ChangedPoints.clear();
  CheckConnections(m, points);
}

// The image FileSave builds, through a lent block as the program lends it.
inline std::vector<std::uint8_t> SaveImage(FileSaveStruct& save) {
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&save, &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

// The delivered file's bytes; with `write_variable` set to 1 in the
// environment, `image` is first written over it.
inline std::vector<std::uint8_t> DeliveredBytes(const std::filesystem::path& delivered,
                                                const std::vector<std::uint8_t>& image,
                                                const char* write_variable) {
  if (const char* w = std::getenv(write_variable); w && std::string(w) == "1") {
    std::ofstream(delivered, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
  }
  std::ifstream in(delivered, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zb::test
