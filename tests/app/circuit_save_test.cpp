// Saving gathers the whole circuit state for the companion library's writer;
// what it gathers must come back through the reader.
#include "app/circuit_save.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

std::vector<std::uint8_t> Image(FileSaveStruct& save) {
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&save, &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

// The waveform word and the values of a line, as numbers.
std::pair<std::string, std::vector<double>> Values(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string word;
  in >> word;
  std::vector<double> values;
  for (std::string token; in >> token;) values.push_back(ParseSiValue(token));
  return {word, values};
}

TEST(CircuitSaveTest, GeneratorLinesSurviveSaveAndRead) {
  test::FakeModelHost host;
  CircuitModel model(host);
  model.GeneratorCount = 2;
  GeneratorLines lines;
  ASSERT_TRUE(lines.SetLine(0, 1, "sin 0.5 0 2.2k 3 0 10 0"));
  ASSERT_TRUE(lines.SetLine(2, 1, "pulse 0 2m 3m 5 0 0 0"));
  ASSERT_TRUE(lines.SetLine(8, 0, "noise 0 0 0 0.25 0 0 0"));

  CircuitSaveRecord record(&model, WindowPlacement{}, &lines);
  const std::vector<std::uint8_t> image = Image(record.Get());
  ASSERT_FALSE(image.empty());

  test::ReaderRig rig;
  rig.host.with_metrics = false;
  test::CircuitFileBuilder file = test::CircuitFileBuilder::Empty();
  file.bytes = image;
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  for (int table = 0; table < kGeneratorTables; ++table) {
    for (int g = 0; g < 2; ++g) {
      SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(g));
      EXPECT_EQ(Values(rig.host.lines.Line(table, g)), Values(lines.Line(table, g)));
    }
  }
}

}  // namespace
}  // namespace zb
