// Rules of the schematic window's view and editing commands: fixed zooms,
// what a mask shows, where a face lies in the picture, switch group codes
// and the limits of new sheet objects.
#include "schematic/circuit_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/limits.h"
#include "model/record_text.h"
#include "schematic/edit_command_rules.h"

namespace zb {
namespace {

using Kind = InstrumentKind;
using Vis = MaskVisibility;

// Each fixed zoom command maps to one zoom; 14011 gives 16, the standard zoom passed as the second
// argument, and other commands give none.
TEST(CircuitCommandsTest, FixedZoomsAndTheStandardZoom) {
  const std::map<int, int> fixed = {{14003, 20}, {14004, 14}, {14005, 10}, {14006, 8},
                                    {14007, 4},  {14012, 6},  {14011, 16}};
  for (const auto& [command, zoom] : fixed) EXPECT_EQ(ZoomOfCommand(command, 16), zoom) << command;
  for (int other : {14001, 14002, 14008, 14013, 14014, 2122}) {
    EXPECT_FALSE(ZoomOfCommand(other, 16)) << other;
  }
}

// Arguments: the instrument's bit (1), the mask, the kept bits, whether its window exists and
// whether it must stay shown. State 1 means shown, 2 withheld, 0 available and nullopt untouched;
// a mask of -1 has every bit set.
TEST(CircuitCommandsTest, MaskOutcomesOfOneInstrument) {
  struct Case {
    const char* what;
    int mask, keep;
    bool exists, keep_shown;
    Vis visibility;
    std::optional<int> state;
  } cases[] = {
      {"bit missing hides and withholds", 2, 0, true, false, Vis::kHide, 2},
      {"bit missing without a window", 2, 0, false, false, Vis::kLeave, 2},
      {"bit set shows the window", 1, 0, true, false, Vis::kShow, 1},
      {"bit set without a window", 1, 0, false, false, Vis::kLeave, 0},
      {"keep-shown leaves the window", 1, 0, true, true, Vis::kLeave, std::nullopt},
      {"kept bit changes nothing", 1, 1, true, false, Vis::kLeave, std::nullopt},
      {"kept bit with mask -1 is available", -1, 1, true, false, Vis::kLeave, 0},
      {"mask -1 shows", -1, 0, true, false, Vis::kShow, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MaskOutcome out = InstrumentMaskOutcome(1, c.mask, c.keep, c.exists, c.keep_shown);
    EXPECT_EQ(out.visibility, c.visibility);
    EXPECT_EQ(out.state, c.state);
  }
  // Two instruments share a command: shown wins, then available.
  EXPECT_EQ(CombineInstrumentStates(2, 1), 1);
  EXPECT_EQ(CombineInstrumentStates(0, 2), 0);
  // Precedence is 1, then 0, then 2, and nullopt yields to any value.
  EXPECT_EQ(CombineInstrumentStates(2, std::nullopt), 2);
  EXPECT_EQ(CombineInstrumentStates(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(CombineInstrumentStates(std::nullopt, 0), 0);
}

TEST(CircuitCommandsTest, MaskBitsOfInstrumentsAndSheetObjects) {
  // Scope n gives 1 << n, analyzer 0 gives 4 and tester 7 gives 2048 = 1 << 11.
  EXPECT_EQ(InstrumentMaskBit(Kind::kScope, 1), 2);
  EXPECT_EQ(InstrumentMaskBit(Kind::kAnalyzer, 0), 4);
  EXPECT_EQ(InstrumentMaskBit(Kind::kTester, 7), 2048);
  // Sheet object kind k is tested against bit k + 11: kind 1 at bit 12, kind 9 at bit 20; a mask
  // of -1 leaves the decision open.
  EXPECT_EQ(SheetObjectShownByMask(1, 1 << 12), true);
  EXPECT_EQ(SheetObjectShownByMask(9, 1 << 20), true);
  EXPECT_EQ(SheetObjectShownByMask(2, 1 << 12), false);
  EXPECT_EQ(SheetObjectShownByMask(0, -1), std::nullopt);
  EXPECT_EQ(SheetObjectShownByMask(10, -1), std::nullopt);
}

TEST(CircuitCommandsTest, FaceOriginOnTheSheet) {
  // A framed window 206 x 130 around a 200 x 100 client: border 3, caption 24.
  const WindowFrame framed{{50, 40}, {206, 130}, {200, 100}};
  // Position plus border for x, plus border and caption for y: (50 + 3, 40 + 3 + 24) = (53, 67);
  // zoom 10 leaves it unscaled.
  EXPECT_EQ(InstrumentFaceOrigin(framed, {0, 0}, 10), (IntPoint{53, 67}));
  // At zoom 20 with the view scrolled 100 pixels: (153 x 10 / 20) rounds up.
  EXPECT_EQ(InstrumentFaceOrigin(framed, {100, 0}, 20), (IntPoint{77, 34}));
  const WindowFrame plain{{30, 30}, {60, 40}, {60, 40}};
  // Without a frame only scaling applies: 30 x 10 / 15 = 20.
  EXPECT_EQ(InstrumentFaceOrigin(plain, {0, 0}, 15), (IntPoint{20, 20}));
}

// A model host with no owner window, enough to build a CircuitModel in tests.
class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

class GroupCodeTest : public ::testing::Test {
 protected:
  // A switch with its value text, selected or not.
  int AddSwitch(const char* text, bool selected) {
    // A selected switch also gets a SelectedParts entry and a PartCopy copy, keeping both
    // selection tables in step.
    const int i = model_.PartCount++;
    model_.Parts[i].kind = kKindSwitch;
    SetRecordText(model_.Parts[i].value_text, text);
    if (selected) {
      model_.SelectedParts[model_.SelectedPartCount] = i;
      model_.PartCopy[model_.SelectedPartCount] = model_.Parts[i];
      ++model_.SelectedPartCount;
    }
    return i;
  }
  std::string Text(int i) { return std::string(RecordText(model_.Parts[i].value_text)); }

  QuietHost host_;
  CircuitModel model_{host_};
};

// A switch's value text may end in a group code. With 0, 1 and 3 used by unselected switches,
// release strips code 5 from the selected switch, and set gives all selected switches the lowest
// free code, 2, in Parts and PartCopy. The selected resistor is left alone.
TEST_F(GroupCodeTest, SetTakesTheLowestFreeCodeAndReleaseCutsIt) {
  AddSwitch("0 1 0", false);
  AddSwitch("0 1 1", false);
  AddSwitch("0 1 3", false);
  const int a = AddSwitch("0 1 5", true);
  const int b = AddSwitch("1 0", true);
  model_.Parts[model_.PartCount].kind = kKindResistor;
  SetRecordText(model_.Parts[model_.PartCount].value_text, "1k 2 3");
  model_.SelectedParts[model_.SelectedPartCount++] = model_.PartCount++;

  EXPECT_EQ(ApplyGroupCode(model_, false), GroupCodeResult::kDone);
  EXPECT_EQ(Text(a), "0 1");
  // Code 5 is free again, but 2 is the lowest free one.
  EXPECT_EQ(ApplyGroupCode(model_, true), GroupCodeResult::kDone);
  EXPECT_EQ(Text(a), "0 1 2");
  EXPECT_EQ(Text(b), "1 0 2");
  EXPECT_EQ(RecordText(model_.PartCopy[0].value_text), "0 1 2");
  EXPECT_EQ(RecordText(model_.Parts[5].value_text), "1k 2 3");
}

TEST_F(GroupCodeTest, RefusedSetsChangeNothing) {
  // Seventeen selected switches are too many for a group, so the set is refused and no text
  // changes.
  for (int i = 0; i < 17; ++i) AddSwitch("0 1", true);
  EXPECT_EQ(ApplyGroupCode(model_, true), GroupCodeResult::kTooManySwitches);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(Text(i), "0 1");

  QuietHost host;
  CircuitModel full(host);
  // With codes 0 to 7 all used there is no free code, and the set leaves the texts as they were.
  for (int code = 0; code < 8; ++code) {
    full.Parts[code].kind = kKindSwitch;
    SetRecordText(full.Parts[code].value_text, "0 1 " + std::to_string(code));
    full.SelectedParts[code] = code;
  }
  full.PartCount = full.SelectedPartCount = 8;
  EXPECT_EQ(ApplyGroupCode(full, true), GroupCodeResult::kNoFreeCode);
  EXPECT_EQ(RecordText(full.Parts[3].value_text), "0 1 3");
  EXPECT_NE(NoFreeGroupCodeText().find("8個"), std::string::npos);
  EXPECT_NE(TooManyGroupMembersText().find("16個"), std::string::npos);
}

// The callback gives the count per kind: with 200 text boxes and 99 answer boxes a text box is
// allowed, 100 answer boxes give kTextLimit, and graphs at kMaxGraphs and 100 command buttons are
// refused without a message, while 50 pictures are allowed.
TEST(CircuitCommandsTest, SheetObjectLimits) {
  std::map<std::int32_t, int> counts;
  const auto count = [&counts](std::int32_t kind) { return counts[kind]; };
  counts = {{kKindTextBox, 200}, {kKindAnswerBox, 99}};
  EXPECT_EQ(CheckSheetObjectLimit(kKindTextBox, count), SheetObjectLimit::kAllowed);
  counts[kKindAnswerBox] = 100;
  EXPECT_EQ(CheckSheetObjectLimit(kKindAnswerBox, count), SheetObjectLimit::kTextLimit);
  counts = {{kKindGraph, kMaxGraphs}};
  EXPECT_EQ(CheckSheetObjectLimit(kKindGraph, count), SheetObjectLimit::kRefusedSilently);
  counts = {{kKindCommandButton, 100}, {kKindPicture, 50}};
  EXPECT_EQ(CheckSheetObjectLimit(kKindCommandButton, count), SheetObjectLimit::kRefusedSilently);
  EXPECT_EQ(CheckSheetObjectLimit(kKindPicture, count), SheetObjectLimit::kAllowed);
}

}  // namespace
}  // namespace zb
