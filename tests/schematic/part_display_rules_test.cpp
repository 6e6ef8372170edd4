// The part display dialog's rules on fake controls: the override entries of
// the label's first field, hiding and replacing the designator and value,
// stepping through the parts, and a label that no longer fits.
#include "schematic/part_display_rules.h"

#include <gtest/gtest.h>

#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/part_labels.h"
#include "schematic/schematic_dialog_ids.h"
#include "support/fake_controls.h"

namespace zb {
namespace {

namespace id = change_cir_num;

// Each override entry is a newline, a one-digit field number and its text. Setting field n
// replaces that entry in place or appends a new one, and clearing removes the whole entry. Setting
// an empty text keeps the bare entry, so field 0 set to "" in "\n0Q\n110k" gives "\n0\n110k",
// while clearing it gives "\n110k".
TEST(DisplayOverride, EntriesAreReplacedAppendedAndRemoved) {
  struct Case {
    const char* first;
    int n;
    const char* text;
    const char* set;
    const char* cleared;
  };
  const Case cases[] = {
      {"", 0, "Q", "\n0Q", ""},
      {"\n0Q", 1, "10k", "\n0Q\n110k", "\n0Q"},
      {"\n0Q\n110k", 0, "", "\n0\n110k", "\n110k"},
      {"\n0Q\n110k", 1, "X", "\n0Q\n1X", "\n0Q"},
      {"\n1a\n0b", 0, "c", "\n1a\n0c", "\n1a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(SetDisplayOverride(c.first, c.n, c.text), c.set);
    EXPECT_EQ(ClearDisplayOverride(c.first, c.n), c.cleared);
  }
}

// A host that reports no owner window; the fixture needs nothing else from it.
class QuietHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
};

class ChangeCirNumTest : public ::testing::Test {
 protected:
  int Add(PartKind kind, int number, const char* value, const char* label = "") {
    PartRecord p;
    p.kind = kind;
    p.SetDesignatorNumber(number);
    SetRecordText(p.value_text, value);
    SetRecordText(p.label_text, label);
    model_.Parts[model_.PartCount] = p;
    return model_.PartCount++;
  }
  std::string Label(int index) const {
    return std::string(RecordText(model_.Parts[index].label_text));
  }
  // Puts the text in a fake edit, then reports the change as field 0 for the number edit and as
  // field 1 for any other edit.
  void Type(int edit, const char* text) {
    controls_.SetText(edit, text);
    rules_.EditChanged(edit == id::kNumberEdit ? 0 : 1);
  }
  // Sets a check box, then reports the click as field 0 for the show-number box and as field 1 for
  // any other box.
  void Click(int box, bool checked) {
    controls_.SetChecked(box, checked);
    rules_.ShowClicked(box == id::kShowNumber ? 0 : 1);
  }
  std::string Shown() const { return controls_.Text(id::kPartText); }

  QuietHost host_;
  CircuitModel model_{host_};
  test::FakeControls controls_;
  // This member is declared after the controls and the model, so both already exist when the rules
  // are built around them.
  ChangeCirNumRules rules_{controls_, model_};
};

TEST_F(ChangeCirNumTest, UncheckingTheDesignatorHidesItOnApply) {
  const int r = Add(kKindResistor, 1, "10k");
  rules_.SetupWindow();
  EXPECT_EQ(Shown(), "0=R1 10k");
  EXPECT_TRUE(controls_.Checked(id::kShowNumber));
  Click(id::kShowNumber, false);
  EXPECT_FALSE(controls_.Checked(id::kShowNumber));
  EXPECT_EQ(Shown(), "0= 10k");
  // Nothing reaches the part before 4077.
  EXPECT_EQ(Label(r), "");
  // Only Apply writes to the part. The unchecked designator becomes the bare entry "\n0",
  // MakePartLabelTexts turns that into an empty designator, and Modified becomes 1.
  EXPECT_EQ(rules_.Apply(), ChangeCirNumRules::Applied::kWritten);
  EXPECT_EQ(Label(r), "\n0");
  EXPECT_EQ(model_.Modified, 1);
  EXPECT_EQ(MakePartLabelTexts(model_.Parts[r], "10k").designator, "");
}

TEST_F(ChangeCirNumTest, ATypedValueReplacesTheDefaultUntilCleared) {
  const int d = Add(kKindDiode, 2, "1m", "{1S}Si\t11");
  rules_.SetupWindow();
  EXPECT_EQ(Shown(), "0=D2 Si");
  Type(id::kValueEdit, "1N4148");
  EXPECT_EQ(Shown(), "0=D2 1N4148");
  EXPECT_EQ(rules_.Apply(), ChangeCirNumRules::Applied::kWritten);
  // The typed value goes in front of the old label as entry "\n1" and a tab. Emptying the edit and
  // applying again removes that entry, so the label's own "Si" shows again.
  EXPECT_EQ(Label(d), "\n11N4148\t{1S}Si\t11");
  Type(id::kValueEdit, "");
  EXPECT_TRUE(controls_.Checked(id::kShowValue));
  EXPECT_EQ(Shown(), "0=D2 Si");
  EXPECT_EQ(rules_.Apply(), ChangeCirNumRules::Applied::kWritten);
  EXPECT_EQ(Label(d), "{1S}Si\t11");
}

TEST_F(ChangeCirNumTest, SteppingAwayDropsUnappliedEdits) {
  const int r = Add(kKindResistor, 1, "10k");
  Add(kKindCapacitor, 4, "0.01u");
  rules_.SetupWindow();
  Type(id::kNumberEdit, "Rload");
  EXPECT_EQ(Shown(), "0=Rload 10k");
  rules_.StepPart(-1);  // the up arrow: the next part
  EXPECT_EQ(rules_.CurrentPart(), 1);
  EXPECT_EQ(Shown(), "1=C4 0.01u");
  // Stepping clears the number edit. The unapplied "Rload" never reaches the first part: stepping
  // back shows R1, and that part's label is still empty.
  EXPECT_EQ(controls_.Text(id::kNumberEdit), "");
  rules_.StepPart(1);
  EXPECT_EQ(rules_.CurrentPart(), 0);
  EXPECT_EQ(Shown(), "0=R1 10k");
  EXPECT_EQ(Label(r), "");
}

// With a single part, both directions land back on index 0.
TEST_F(ChangeCirNumTest, WithOnePartTheUpDownStays) {
  Add(kKindResistor, 1, "10k");
  rules_.SetupWindow();
  rules_.StepPart(-1);
  EXPECT_EQ(rules_.CurrentPart(), 0);
  rules_.StepPart(1);
  EXPECT_EQ(rules_.CurrentPart(), 0);
}

TEST_F(ChangeCirNumTest, ATextPastTheLabelFieldIsRefused) {
  platform::MessageBoxRecorder boxes;
  const std::string model_text(60, 'm');
  const int a = Add(kKindOpAmp, 1, "10000", (model_text + "\t11").c_str());
  rules_.SetupWindow();
  Type(id::kValueEdit, "a long replacement text");
  // The 60-character model text plus the new entry does not fit the label field. Apply refuses it
  // and one message box is recorded, while the label and Modified stay unchanged.
  EXPECT_EQ(rules_.Apply(), ChangeCirNumRules::Applied::kRefused);
  EXPECT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(Label(a), model_text + "\t11");
  EXPECT_EQ(model_.Modified, 0);
}

}  // namespace
}  // namespace zb
