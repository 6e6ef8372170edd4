/*
 * Checks the generator line table. Every table starts with its default line for every generator,
 * and table names map back to table indexes. Resetting one generator restores only its column and
 * closes only its sound slot, and lines too long or out of range are refused.
 */
#include "model/generator_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "placing_fixture.h"

namespace zb {
namespace {

// Each of the nine tables holds the same default line for every generator.
TEST(GeneratorLinesTest, StartsWithTheDefaultLineOfEveryTable) {
  GeneratorLines lines;
  const char* expected[kGeneratorTables] = {
      "sin 0 0 1k 1 0 0 0",   "cos 0 0 1k 1 0 0 0",          "pulse 0 1m 1m 1 0 0 0",
      "tria 0 1m 1m 1 0 0 0", "rmpu 0 0.5m 4.5m 1 0 0 0.5m", "rmpd 0 0.5m 4.5m 1 0 0 0.5m",
      "ext 0 -1 0 1 0 0 0",   "imp 0 0 0 1 0 0 0",           "noise 0 0 0 1 0 0 0"};
  for (int t = 0; t < kGeneratorTables; ++t) {
    for (int g = 0; g < kMaxGenerators; ++g) EXPECT_EQ(lines.Line(t, g), expected[t]);
    EXPECT_EQ(FindGeneratorTable(kGeneratorWaveforms[t]), t);
  }
  EXPECT_EQ(FindGeneratorTable("square"), -1);
  // A table index of 9 or a generator index of 16 is out of range and reads as an empty line.
  EXPECT_EQ(lines.Line(9, 0), "");
  EXPECT_EQ(lines.Line(0, 16), "");
}

// Every line is first changed, so the reset of generator 3 can be seen to restore exactly its
// column in all tables.
TEST(GeneratorLinesTest, ResetOfOneGeneratorTouchesOnlyItsLinesAndSoundSlot) {
  GeneratorLines lines;
  for (int t = 0; t < kGeneratorTables; ++t) {
    for (int g = 0; g < kMaxGenerators; ++g) ASSERT_TRUE(lines.SetLine(t, g, "changed"));
  }
  test::RecordingSignalFiles sound;
  lines.ResetSourceDefs(3, &sound);
  for (int t = 0; t < kGeneratorTables; ++t) {
    for (int g = 0; g < kMaxGenerators; ++g) {
      EXPECT_EQ(lines.Line(t, g), g == 3 ? DefaultGeneratorLine(t) : "changed") << t << " " << g;
    }
  }
  EXPECT_EQ(sound.closed, std::vector<int>{3});

  sound.closed.clear();
  // -1 resets every generator and closes all eight slots.
  lines.ResetSourceDefs(-1, &sound);
  EXPECT_EQ(sound.closed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(lines.Line(8, 7), DefaultGeneratorLine(8));
}

TEST(GeneratorLinesTest, LinesThatDoNotFitAreRefused) {
  GeneratorLines lines;
  // 80 characters is refused and leaves the old line, while 79 is accepted.
  EXPECT_FALSE(lines.SetLine(0, 0, std::string(80, 'x')));
  EXPECT_EQ(lines.Line(0, 0), DefaultGeneratorLine(0));
  EXPECT_TRUE(lines.SetLine(0, 0, std::string(79, 'x')));
  // A generator index out of range is refused.
  EXPECT_FALSE(lines.SetLine(0, 16, "sin"));
}

}  // namespace
}  // namespace zb
