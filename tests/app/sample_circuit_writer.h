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
#include <memory>
#include <string>
#include <vector>

#include "app/circuit_save.h"
#include "companion/file_save.h"
#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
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

// A 5 V supply, 1 kOhm and a second part in one loop whose return is
// grounded: the shape of the guide circuit and the board sample.
inline void BuildSupplyLoop(CircuitModel& m, PartKind second, const char* second_value) {
  PlaceWithValue(m, kKindDcSupply, 100, 200, "5");  // + at (80,200), - at (120,200)
  PlaceWithValue(m, kKindResistor, 180, 140, "1k");
  PlaceWithValue(m, second, 260, 140, second_value);
  PlaceWithValue(m, kKindGround, 200, 220, "");
  const SheetPoint wires[][2] = {
      {{80, 140}, {80, 200}},   {{80, 140}, {160, 140}},  {{200, 140}, {240, 140}},
      {{280, 140}, {320, 140}}, {{320, 140}, {320, 200}}, {{120, 200}, {320, 200}},
      {{200, 200}, {200, 220}},
  };
  for (const auto& w : wires) {
    ASSERT_TRUE(AddWire(m, w[0], w[1]));
    Retrace(m);
  }
  ASSERT_TRUE(AddJunction(m, {200, 200}));
  Retrace(m);
}

// The writer's image of that loop with `function_code`, saved from a
// 1024 x 768 window in the middle of a 1280 x 1024 screen.
inline std::vector<std::uint8_t> SupplyLoopImage(PartKind second, const char* second_value,
                                                 std::uint32_t function_code) {
  SymbolModelHost host;
  auto owned = std::make_unique<CircuitModel>(host);
  CircuitModel& model = *owned;
  EXPECT_TRUE(model.IsComplete());
  BuildSupplyLoop(model, second, second_value);
  WindowPlacement placement;
  placement.normal = {128, 128, 1152, 896};
  CircuitSaveRecord record(&model, placement);
  if (function_code != 0) record.SetFunctionCodeWord(function_code);
  return SaveImage(record.Get());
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
