/*
 * Tests the pass that carries each sample-and-hold's settings down the parts its nets reach.
 * RefreshSampledChains resets earlier writes with ResetChainTexts, then walks outward from each
 * sample-and-hold found by FindNextSampleHold. It edits the value text of each reached part and
 * records the sample-and-hold's index in net slot 9. CollectChain exposes the walk on its own, and
 * running the refresh twice must give the same texts.
 */
#include "model/sample_hold_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "netlist_fixture.h"

namespace zb {
namespace {

using test::Bench;

std::string Text(Bench& b, int index) { return std::string(RecordText(b.Part(index).value_text)); }

TEST(SampledChainTest, ASampleAndHoldWritesItsSettingsIntoThePartsItDrives) {
  Bench b;
  // The settings "8k -16 1 1" are the source: adders append them whole, delays take only the
  // leading "8k", and the integrator gets them after its first word.
  const int sh = b.AddPart(kKindDelay, 1, {1, 2}, "8k -16 1 1", 1);
  const int adder = b.AddPart(kKindAdder, 1, {2, 3, 4}, "1.0");
  const int delay = b.AddPart(kKindDelay, 2, {4, 5}, "32k 5");
  const int filter = b.AddPart(kKindDigitalFilter, 1, {5, 6}, "1");
  const int integ = b.AddPart(kKindIntegrator, 2, {6, 7}, "2\t3 0.5");
  // Its nets 8 and 9 join nothing the sample-and-hold reaches, so its text and slot 9 stay as
  // stored.
  const int alone = b.AddPart(kKindDelay, 3, {8, 9}, "32k 5");
  // The filter's text is left unchanged, but its coefficient record takes the frequency: "8k"
  // becomes 8000.0.
  b.model.FilterCoefs[0] = FilterCoefRecord::NewFilter(4);

  RefreshSampledChains(b.model);
  EXPECT_EQ(Text(b, adder), "1.0 8k -16 1 1");
  EXPECT_EQ(Text(b, delay), "8k 5");
  EXPECT_EQ(Text(b, filter), "1");
  EXPECT_DOUBLE_EQ(b.model.FilterCoefs[0].sampling_frequency, 8000.0);
  EXPECT_EQ(Text(b, integ), "2 8k -16 1 1\t3 0.5");
  EXPECT_EQ(Text(b, alone), "32k 5");
  EXPECT_EQ(Text(b, sh), "8k -16 1 1");
  // Slot 9 names the sample-and-hold where the engines look for it.
  EXPECT_EQ(b.Part(delay).nets[9], sh);
  EXPECT_EQ(b.Part(filter).nets[9], sh);
  EXPECT_EQ(b.Part(integ).nets[9], sh);
  EXPECT_EQ(b.Part(adder).nets[9], kNetNoTerminal);
  EXPECT_EQ(b.Part(alone).nets[9], kNetNoTerminal);

  // The next build resets and writes the same texts again.
  RefreshSampledChains(b.model);
  EXPECT_EQ(Text(b, adder), "1.0 8k -16 1 1");
  EXPECT_EQ(Text(b, delay), "8k 5");
  EXPECT_EQ(Text(b, integ), "2 8k -16 1 1\t3 0.5");
}

TEST(SampledChainTest, TheResetTurnsTheQuantisationOffUntilASampleAndHoldDrivesThePart) {
  struct Case {
    PartKind kind;
    const char* text;
    const char* reset;
  } cases[] = {
      {kKindAdder, "1.0 8k 16 1 1", "1.0 8k -16 1 1"},
      {kKindSubtractor, "1.0 8k -16 1 1", "1.0 8k -16 1 1"},
      {kKindMultiplier, "1.0 8k 0 1 1\t2 1", "1.0 8k 0 1 1\t2 1"},
      {kKindIntegrator, "1.0 8k 16 1", "1.0 8k -16 1"},
      {kKindPower, "1.0 8k 16", "1.0 8k 16"},  // no rest: left alone
      {kKindResistor, "1.0 8k 16 1", "1.0 8k 16 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Bench b;
    const int p = b.AddPart(c.kind, 1, {1, 2}, c.text);
    // Slot 9 is given a driving part, as a refresh leaves it, so the reset has something to undo.
    b.Part(p).nets[9] = 7;
    ResetChainTexts(b.model);
    EXPECT_EQ(Text(b, p), c.reset);
  }
}

TEST(SampledChainTest, TheWalkStopsAtGroundAndAtASecondSampleAndHold) {
  Bench b;
  // The second sample-and-hold stands first in the table, so it writes its
  // chain first; the first one's walk must not overwrite it.
  const int sh2 = b.AddPart(kKindDelay, 2, {2, 3}, "4k -8 1 1", 1);
  const int sh1 = b.AddPart(kKindDelay, 1, {1, 2}, "8k -16 1 1", 1);
  const int adder = b.AddPart(kKindAdder, 1, {3, 4, 5}, "1.0");
  // Its walk starts on net 0, and ground is not followed, so on_ground is never written.
  const int grounded = b.AddPart(kKindDelay, 3, {0, 6}, "1k -4 1 1", 1);
  const int on_ground = b.AddPart(kKindAdder, 2, {0, 7, 8}, "1.0");
  RefreshSampledChains(b.model);
  // Only sh2's "4k -8 1 1" reaches the adder; sh1's walk does not overwrite it.
  EXPECT_EQ(Text(b, adder), "1.0 4k -8 1 1");
  EXPECT_EQ(Text(b, on_ground), "1.0");
  EXPECT_EQ(b.Part(sh2).nets[9], kNetNoTerminal);
  std::vector<int> chain;
  // The collected chain still lists sh2 and the adder after sh1, giving 3, while grounded collects
  // only itself.
  EXPECT_EQ(CollectChain(b.model, sh1, chain), 3);
  EXPECT_EQ(chain, (std::vector<int>{sh1, sh2, adder}));
  EXPECT_EQ(CollectChain(b.model, grounded, chain), 1);
  EXPECT_EQ(FindNextSampleHold(b.model, 0), sh2);
  EXPECT_EQ(FindNextSampleHold(b.model, sh1 + 1), grounded);
  EXPECT_EQ(FindNextSampleHold(b.model, grounded + 1), -1);
}

TEST(SampledChainTest, AChainIsFollowedHoweverManyPartsItReaches) {
  Bench b;
  b.AddPart(kKindDelay, 1, {1, 2}, "8k -16 1 1", 1);
  for (int n = 2; n <= 300; ++n) b.AddPart(kKindDelay, n, {n, n + 1}, "32k 2");
  RefreshSampledChains(b.model);
  // Part 299 sits 298 nets down from the sample-and-hold at index 0, and it is still reached.
  EXPECT_EQ(Text(b, 299), "8k 2");
  EXPECT_EQ(b.Part(299).nets[9], 0);
}

TEST(SampledChainTest, ATextThatWouldNotFitItsFieldIsLeftAsItWas) {
  Bench b;
  // 11 characters of settings plus 66 nines make 77, so the adder's "1.0 " plus them would be 81.
  const std::string settings = "8k -16 1 1 " + std::string(66, '9');
  b.AddPart(kKindDelay, 1, {1, 2}, settings, 1);
  const int fits = b.AddPart(kKindDelay, 2, {2, 3}, "32k");
  const int too_long = b.AddPart(kKindAdder, 1, {2, 4, 5}, "1.0");
  RefreshSampledChains(b.model);
  EXPECT_EQ(Text(b, fits), "8k 1");
  EXPECT_EQ(Text(b, too_long), "1.0");
}

}  // namespace
}  // namespace zb
