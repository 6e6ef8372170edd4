// The wire, multiplier, adder, delay and sampler dialogs on their widgets.
#include "partdlg/ui/unopened_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/standard_messages.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/dialog_test_helpers.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace id = partdlg_id;
using test::Click;
using test::Control;
using test::EditText;
using test::Press;
using test::Type;

class UnopenedDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
  }
  // Appends a part at PartCount, with every net -2 and the label "{---}". It returns the new
  // part's index, then increments the count.
  int Add(PartKind kind, int variant, const char* value) {
    CircuitModel& m = win_.Model();
    PartRecord part;
    part.kind = kind;
    part.variant = variant;
    part.SetDesignatorNumber(1);
    part.nets.fill(-2);
    SetRecordText(part.value_text, value);
    SetRecordText(part.label_text, "{---}");
    m.Parts[m.PartCount] = part;
    return m.PartCount++;
  }
  std::string Value(int part) {
    return std::string(RecordText(win_.Model().Parts[part].value_text));
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
};

TEST_F(UnopenedDialogsTest, WireDialogMakesADrawnLine) {
  // The wire starts at 100,50 with net -1 and attribute 0.
  WireRecord wire{100, 50, 40, 50, -1, 0};
  WirSetDlg dialog(win_, wire);
  EXPECT_EQ(DialogOpenFlag, 0);  // it does not count as an open dialog
  dialog.show();
  EXPECT_EQ(EditText(dialog, id::kWireX1), "100");
  Type(dialog, id::kWireRed, "255");
  Type(dialog, id::kWireWidth, "2");
  Click(dialog, id::kWireDrawn);
  test::Snapshot(dialog, "wir_set_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  // Going by the values typed, OK gives net -6 and packs red 255 into bits 8 to 15, the width 2
  // and the drawn flag 1. That is 0xFF00 | 2 | 1 = 65283.
  EXPECT_EQ(wire.net, -6);
  EXPECT_EQ(wire.attribute, static_cast<std::int32_t>((0xFFu << 8) | 2u | 1u));
  EXPECT_EQ(wire.x1, 100);
}

TEST_F(UnopenedDialogsTest, MultiplierRedrawsItsSymbolAfterTheConstantChanged) {
  const int part = Add(kKindMultiplier, 0, "2 32k 8 1 1");
  const PartRecord before = win_.Model().Parts[part];
  MultSetDlg dialog(win_, part);
  dialog.show();
  EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kMultTwoInputs)->isChecked());
  // The value "2 32k 8 1 1" opens as two inputs with an LSB label of 7.8125m. Switching to float
  // shows "--- " in place of the LSB.
  EXPECT_EQ(Control<QLabel>(dialog, id::kMultLsb)->text(), "7.8125m");
  Click(dialog, id::kMultFloat);
  EXPECT_EQ(Control<QLabel>(dialog, id::kMultLsb)->text(), "--- ");
  Click(dialog, id::kMultConstantType);
  Type(dialog, id::kMultConstant, "3");
  // Typing the constant only starts the paint timer. Fire runs it once, and it does not rearm.
  EXPECT_TRUE(dialog.PaintTimer().Running());
  EXPECT_EQ(dialog.PaintTimer().Interval(), id::kVirtualDelay);
  dialog.PaintTimer().Fire();
  EXPECT_FALSE(dialog.PaintTimer().Running());
  dialog.Preview()->grab();
  // Drawing the preview leaves the part untouched. Only OK writes it.
  EXPECT_TRUE(win_.Model().Parts[part] == before);
  test::Snapshot(dialog, "mult_set_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  // OK writes "3 32k -8 1 1\t0 0" and sets the variant to 1.
  EXPECT_EQ(Value(part), "3 32k -8 1 1\t0 0");
  EXPECT_EQ(win_.Model().Parts[part].variant, 1);
}

TEST_F(UnopenedDialogsTest, AdderAndDelayDialogsWriteTheirTexts) {
  const int adder = Add(kKindAdder, 2, "1.0");
  {
    AddSetDlg dialog(&win_, win_.Model().Parts[adder]);
    dialog.show();
    EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kAddTypeA)->isChecked());
    Click(dialog, id::kAddThree);
    Click(dialog, id::kAddUnipolar);
    EXPECT_EQ(Control<QLabel>(dialog, id::kAddSign)->text(), "+");
    test::Snapshot(dialog, "add_set_dlg.png");
    Press(dialog, QDialogButtonBox::Ok);
  }
  EXPECT_EQ(Value(adder), "1.0 32k -16 1 0");
  EXPECT_EQ(win_.Model().Parts[adder].variant, 3);

  const int delay = Add(kKindDelay, 0, "32k 1");
  DelaySet2Dlg dialog(&win_, win_.Model().Parts[delay]);
  dialog.show();
  // The typed 3000 is held until the count timer fires. The edit then reads 1000, and OK stores it
  // as "1k".
  Type(dialog, id::kDelayCount, "3000");
  EXPECT_TRUE(dialog.CountTimer().Running());
  dialog.CountTimer().Fire();
  EXPECT_EQ(EditText(dialog, id::kDelayCount), "1000");
  test::Snapshot(dialog, "delay_set2_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(Value(delay), "32k 1k 0");
}

TEST_F(UnopenedDialogsTest, SamplerTakesTheOscilloscopesRate) {
  const int sampler = Add(kKindDelay, 1, "32k -16 1 1");
  std::filesystem::path folder = "FrqData";
  SamplerContext context;
  // The first scope reports a step of 1e-5 s. Taking its rate sets the sampling frequency to
  // 1/1e-5 = 100k, and the value's first field changes from 32k to 100k.
  context.first_scope = [] { return std::optional<ScopeStep>(ScopeStep{1, 1e-5}); };
  context.frq_folder = &folder;
  DelaySetDlg dialog(&win_, win_.Model(), sampler, context);
  dialog.show();
  // The load button starts disabled.
  EXPECT_FALSE(Control<QPushButton>(dialog, id::kSamplerLoad)->isEnabled());
  QTest::mouseClick(Control<QPushButton>(dialog, id::kSamplerFromScope), Qt::LeftButton);
  EXPECT_EQ(EditText(dialog, id::kSamplerFs), "100k");
  test::Snapshot(dialog, "delay_set_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(Value(sampler), "100k -16 1 1");
}

}  // namespace
}  // namespace zb
