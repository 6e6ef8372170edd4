// The guide circuit delivered with the program ("~IntroZb.zvm") is written by
// the program's own circuit-file writer. This test builds it and compares it
// with the delivered file; with ZB_WRITE_GUIDE=1 in the environment it writes
// the delivered file instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/circuit_save.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_model.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

PartRecord Part(CircuitModel& m, PartKind kind, int x, int y, const char* value) {
  PartRecord p;
  p.kind = kind;
  p.SetDesignatorNumber(m.PartsNum.GetUseNum(kind));
  p.x = x;
  p.y = y;
  p.nets.fill(kNetNoTerminal);
  p.nets[0] = kNetNotTraced;
  if (kind != kKindGround) p.nets[1] = kNetNotTraced;
  std::strncpy(p.value_text.data(), value, p.value_text.size() - 1);
  return p;
}

// A voltage divider: a 5 V supply across 1 kOhm and 2 kOhm to ground, the
// first circuit a learner measures.
void BuildGuide(CircuitModel& m) {
  const PartRecord parts[] = {
      Part(m, kKindDcSupply, 100, 200, "5"),  // + at (80,200), - at (120,200)
      Part(m, kKindResistor, 180, 140, "1k"),
      Part(m, kKindResistor, 260, 140, "2k"),
      Part(m, kKindGround, 200, 220, ""),
  };
  for (const PartRecord& p : parts) m.PartsPrimary[m.PartCount++] = p;
  // Wires meet at the junction: the bottom line is cut there, as the editor
  // leaves it.
  const WireRecord wires[] = {
      {80, 140, 80, 200},   {80, 140, 160, 140},  {200, 140, 240, 140}, {280, 140, 320, 140},
      {320, 140, 320, 200}, {120, 200, 200, 200}, {200, 200, 320, 200}, {200, 200, 200, 220},
  };
  for (const WireRecord& w : wires) m.WiresPrimary[m.WireCount++] = w;
  m.Junctions[m.JunctionCount++] = {200, 200};
}

// The image FileSave builds, through a lent block as the program lends it.
std::vector<std::uint8_t> Image(FileSaveStruct& save) {
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&save, &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

std::vector<std::uint8_t> GuideImage() {
  QuietHost host;
  auto owned = std::make_unique<CircuitModel>(host);
  CircuitModel& model = *owned;
  EXPECT_TRUE(model.IsComplete());
  BuildGuide(model);
  // A 1024 x 768 window in the middle of a 1280 x 1024 screen.
  WindowPlacement placement;
  placement.normal = {128, 128, 1152, 896};
  CircuitSaveRecord record(&model, placement);
  return Image(record.Get());
}

TEST(GuideCircuitTest, DeliveredFileIsTheWritersImage) {
  const std::vector<std::uint8_t> image = GuideImage();
  ASSERT_GT(image.size(), 100u);
  const fs::path delivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  if (const char* w = std::getenv("ZB_WRITE_GUIDE"); w && std::string(w) == "1") {
    std::ofstream(delivered, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
  }
  std::ifstream in(delivered, std::ios::binary);
  const std::vector<std::uint8_t> shipped((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
  EXPECT_EQ(shipped, image);
}

// The guide is the first circuit a new user sees: the reader must take it
// whole, with no feature switches set.
TEST(GuideCircuitTest, DeliveredFileReadsBack) {
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  const fs::path delivered = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  ASSERT_EQ(rig.reader.Read(delivered, false), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.Boxes().empty());
  EXPECT_EQ(rig.state.FunctionCodeWord, 0u);
  EXPECT_EQ(rig.model.PartCount, 4);
  EXPECT_EQ(rig.model.WireCount, 8);
  EXPECT_EQ(rig.model.JunctionCount, 1);
}

TEST(GuideCircuitTest, FunctionCodeIsStoredMasked) {
  WindowPlacement placement;
  CircuitSaveRecord record(nullptr, placement);
  EXPECT_EQ(record.Get().view_placement->masked_function_code, kFunctionCodeMask);
  record.SetFunctionCodeWord(0x15);
  EXPECT_EQ(record.Get().view_placement->masked_function_code, 0x15u ^ kFunctionCodeMask);
}

TEST(GuideCircuitTest, EmptyCircuitSavesWithoutAModel) {
  WindowPlacement placement;
  placement.normal = {1, 2, 3, 4};
  CircuitSaveRecord record(nullptr, placement);
  EXPECT_EQ(record.Get().part_count, 0);
  EXPECT_EQ(record.Get().view_placement->placement[7], 1);
  EXPECT_EQ(record.Get().view_placement->placement[10], 4);
  EXPECT_GT(Image(record.Get()).size(), 30u);
}

}  // namespace
}  // namespace zb
