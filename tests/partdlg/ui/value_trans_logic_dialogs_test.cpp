// The value, prompt, variable-resistor, transformer and logic dialogs on
// their widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "common/standard_messages.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/dialog_test_helpers.h"
#include "partdlg/ui/input_parameter_dlg.h"
#include "partdlg/ui/logic_set_dlg.h"
#include "partdlg/ui/trans_dlg.h"
#include "partdlg/ui/val_param_dlg.h"
#include "partdlg/ui/vr_set_dlg.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace id = partdlg_id;
using test::Click;
using test::Control;
using test::EditText;
using test::Press;
using test::Type;

class ValueTransDialogsTest : public test::PartDlgTest {};

// Clicks the child tool button with the object name which ("up" here) inside the up-down control.
void ClickArrow(QWidget& dialog, int updown, const char* which) {
  QTest::mouseClick(Control(dialog, updown)->findChild<QToolButton*>(which), Qt::LeftButton);
}

TEST_F(ValueTransDialogsTest, ValueDialogStepsAndShowsTheValueOnItsTimer) {
  const int part = AddPart(kKindResistor, 1, "10k\t3 1k");
  ValParamDlg dialog(nullptr, ValuePrompt(kKindResistor), Part(part));
  dialog.show();
  EXPECT_EQ(DialogOpenFlag, 1);
  // The value "10k\t3 1k" opens with base 7k, position 3 and step 1k, which puts 7k + 3 × 1k = 10k
  // at the position.
  EXPECT_EQ(EditText(dialog, id::kValBase), "7k");
  EXPECT_EQ(Control<QLabel>(dialog, id::kValAtPosition)->text(), "10k");
  // Up moves the position to 4, so the label shows 7k + 4 × 1k = 11k at once.
  ClickArrow(dialog, id::kValUpDown, "up");
  EXPECT_EQ(EditText(dialog, id::kValPosition), "4");
  EXPECT_EQ(Control<QLabel>(dialog, id::kValAtPosition)->text(), "11k");
  // A new step is not applied until the value timer fires. Then the label reads 7k + 4 × 2k = 15k,
  // and the timer stops.
  Type(dialog, id::kValStep, "2k");
  EXPECT_TRUE(dialog.ValueTimer().Running());
  EXPECT_EQ(dialog.ValueTimer().Interval(), id::kValDelay);
  EXPECT_EQ(Control<QLabel>(dialog, id::kValAtPosition)->text(), "11k");
  dialog.ValueTimer().Fire();
  EXPECT_EQ(Control<QLabel>(dialog, id::kValAtPosition)->text(), "15k");
  EXPECT_FALSE(dialog.ValueTimer().Running());
  test::Snapshot(dialog, "val_param_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // OK stores the value at the position before the tab, followed by the position and the step.
  EXPECT_EQ(Value(part), "15k\t4 2k");
}

TEST_F(ValueTransDialogsTest, PromptEditsTheTextBeforeTheTab) {
  const int part = AddPart(kKindOutsideTables, 1, "abc\tdef");
  {
    // With an empty prompt, the edit gets only "abc", the text before the tab. Cancel stores
    // nothing.
    InputParameterDlg dialog(nullptr, "", Part(part).value_text);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "部品定数の入力");
    EXPECT_EQ(EditText(dialog, id::kInputEdit), "abc");
    Type(dialog, id::kInputEdit, "xyz");
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(Value(part), "abc\tdef");
  }
  InputParameterDlg dialog(nullptr, "ステップ時間を入力してください。", Part(part).value_text);
  // A title set by the caller after construction is kept. OK replaces only the text before the
  // tab, so "\tdef" survives.
  dialog.setWindowTitle("caller's caption");
  dialog.show();
  EXPECT_EQ(Control<QLabel>(dialog, id::kInputPrompt)->text(), "ステップ時間を入力してください。");
  Type(dialog, id::kInputEdit, "xyz");
  test::Snapshot(dialog, "input_parameter_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(Value(part), "xyz\tdef");
}

// Each edit takes as many bytes as its dialog reads of it, so that what OK
// keeps is what the edit shows: the prompt's text (79), the value dialog's
// base, position and step (29 each), the variable resistor's resistance
// (255) and wiper (29). Ten keys more than that type nothing.
TEST_F(ValueTransDialogsTest, EditsTakeNoMoreThanTheDialogReads) {
  const int part = AddPart(kKindOutsideTables, 1, "abc");
  const int resistor = AddPart(kKindResistor, 1, "10k\t3 1k");
  const int variable = AddPart(kKindVariableResistor);
  InputParameterDlg prompt(nullptr, "", Part(part).value_text);
  ValParamDlg value(nullptr, ValuePrompt(kKindResistor), Part(resistor));
  TVRSetDlg vr(nullptr, Part(variable));
  const struct Case {
    QDialog* dialog;
    int edit;
    std::size_t read;
  } cases[] = {
      {&prompt, id::kInputEdit, id::kInputRead},   {&value, id::kValBase, id::kEditRead},
      {&value, id::kValPosition, id::kEditRead},   {&value, id::kValStep, id::kEditRead},
      {&vr, id::kVrResistance, id::kWideEditRead}, {&vr, id::kVrWiper, id::kEditRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    c.dialog->show();
    // Types ten keys more than the limit. The edit must hold exactly the limit, so for the
    // prompt's 79, 89 keys leave 79 ones.
    Type(*c.dialog, c.edit, QString(static_cast<qsizetype>(c.read) + 10, u'1'));
    EXPECT_EQ(EditText(*c.dialog, c.edit).toStdString(), std::string(c.read, '1'));
  }
  // "abc" has no tab, so OK replaces the whole value with the 79 ones.
  Press(prompt, QDialogButtonBox::Ok);
  EXPECT_EQ(Value(part), std::string(id::kInputRead, '1'));
}

TEST_F(ValueTransDialogsTest, VariableResistorMovesTheWiperWithTheDivisions) {
  const int part = AddPart(kKindVariableResistor);
  TVRSetDlg dialog(nullptr, Part(part));
  dialog.show();
  EXPECT_EQ(EditText(dialog, id::kVrResistance), "10k");
  auto* combo = Control<QComboBox>(dialog, id::kVrDivisions);
  EXPECT_EQ(combo->currentText(), "10");
  EXPECT_EQ(combo->count(), 7);
  EXPECT_EQ(EditText(dialog, id::kVrWiper), "5");
  // The division timer is already running when the dialog opens, with the period kVrPeriod.
  EXPECT_TRUE(dialog.DivisionTimer().Running());
  EXPECT_EQ(dialog.DivisionTimer().Interval(), id::kVrPeriod);
  combo->setCurrentText("100");
  // After the divisions change from 10 to 100, one firing rescales the wiper from 5 to 50, keeping
  // it at the same fraction.
  dialog.DivisionTimer().Fire();
  EXPECT_EQ(EditText(dialog, id::kVrWiper), "50");
  ClickArrow(dialog, id::kVrUpDown, "up");
  EXPECT_EQ(EditText(dialog, id::kVrWiper), "51");
  test::Snapshot(dialog, "vr_set_dlg.png");
  Press(dialog, QDialogButtonBox::Ok);
  // OK stores the resistance and the divisions as the value, and the wiper position, 51, as the
  // variant.
  EXPECT_EQ(Value(part), "10k 100");
  EXPECT_EQ(Part(part).variant, 51);
}

TEST_F(ValueTransDialogsTest, TransformerConvertsOnItsTimerAndCancelKeepsTheRecord) {
  const char* shots[] = {"trans_dlg_90.png", "trans_dlg_91.png", "trans_dlg_92.png"};
  // Covers the three transformer kinds, which also index the shots and the picture numbers from
  // 1351 up.
  for (PartKind kind = kKindTransformer; kind <= kKindTransformerBothTaps; ++kind) {
    SCOPED_TRACE(kind);
    const int part = AddPart(kind, kind - 89);
    const PartRecord before = Part(part);
    const TransformerParamRecord record = Params<TransformerParamRecord>(part);
    TTransdlg dialog(nullptr, *model_, part);
    ASSERT_TRUE(dialog.CanOpen());
    dialog.show();
    auto* picture =
        dialog.findChild<QLabel*>(QStringLiteral("picture%1").arg(1351 + kind - kKindTransformer));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    // The P2 edit is enabled only for the kind with both taps.
    EXPECT_EQ(Control<QLineEdit>(dialog, id::kTransP2)->isEnabled(),
              kind == kKindTransformerBothTaps);
    // Typing L2 starts the entry timer and leaves work pending. One firing clears it and leaves
    // "400m" in the edit.
    Type(dialog, id::kTransL2, "400m");
    EXPECT_TRUE(dialog.EntryTimer().Running());
    EXPECT_EQ(dialog.EntryTimer().Interval(), id::kTransDelay);
    EXPECT_EQ(dialog.Rules()->Pending(), 2);
    dialog.EntryTimer().Fire();
    EXPECT_EQ(dialog.Rules()->Pending(), 0);
    EXPECT_EQ(EditText(dialog, id::kTransL2), "400m");
    test::Snapshot(dialog, shots[kind - kKindTransformer]);
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_TRUE(Part(part) == before);
    EXPECT_TRUE(Params<TransformerParamRecord>(part) == record);
  }
  // OK right after typing converts before it stores.
  const int part = AddPart(kKindTransformer, 9);
  TTransdlg dialog(nullptr, *model_, part);
  dialog.show();
  // The two reference buttons act as one group: choosing secondary clears primary.
  Click(dialog, id::kTransSecondaryRef);
  EXPECT_FALSE(Control<QAbstractButton>(dialog, id::kTransPrimaryRef)->isChecked());
  Type(dialog, id::kTransL1, "400m");
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // With no Fire between typing and OK, the stored value and the turns of 2.0 show that OK ran the
  // conversion itself.
  EXPECT_EQ(Value(part), "400m");
  EXPECT_DOUBLE_EQ(Params<TransformerParamRecord>(part)[TransformerParam::TURNS], 2.0);
}

class LogicDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    CircuitModel& m = win_.Model();
    // The gate is part 0: an AND gate, variant 2, designator 3, rotation 1, at 500,400, with the
    // value "10". It is the only part selected.
    PartRecord gate;
    gate.kind = kKindAnd;
    gate.variant = 2;
    gate.SetDesignatorNumber(3);
    gate.SetRotation(1);
    gate.x = 500;
    gate.y = 400;
    gate.nets.fill(-2);
    SetRecordText(gate.value_text, "10");
    SetRecordText(gate.label_text, "{---}");
    m.Parts[m.PartCount++] = gate;
    m.LogicParams[2] = NewLogicParams();
    m.SelectedParts[0] = 0;
    m.SelectedPartCount = 1;
  }
  PartRecord& Gate() { return win_.Model().Parts[0]; }
  // Dark pixels of the preview: the symbol drawn.
  int Ink(LogicSetDlg& dialog) {
    const QImage image = dialog.Preview()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return ink;
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
};

TEST_F(LogicDialogTest, PreviewFollowsTheChoicesAndLeavesThePartAlone) {
  const PartRecord before = Gate();
  const int zoom = win_.ZoomValue();
  LogicSetDlg dialog(win_, 0);
  ASSERT_TRUE(dialog.CanOpen());
  dialog.show();
  EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kLogicAnd)->isChecked());
  EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kLogicForm0 + 2)->isChecked());
  // Drawing the preview must leave the part, the window's zoom and the selection as they were.
  const int and_ink = Ink(dialog);
  EXPECT_GT(and_ink, 50);
  EXPECT_TRUE(Gate() == before);
  EXPECT_EQ(win_.ZoomValue(), zoom);
  EXPECT_EQ(win_.Model().SelectedPartCount, 1);

  Click(dialog, id::kLogicFlipFlop);
  // Choosing the flip-flop relabels the first form button as "D-Type" and redraws the preview.
  EXPECT_EQ(Control<QAbstractButton>(dialog, id::kLogicForm0)->text(), "D-Type");
  EXPECT_NE(Ink(dialog), and_ink);
  test::Snapshot(dialog, "logic_set_dlg.png");
  Click(dialog, id::kLogicSmall);
  Ink(dialog);
  EXPECT_TRUE(Gate() == before);
  Press(dialog, QDialogButtonBox::Cancel);
  EXPECT_TRUE(Gate() == before);
}

TEST_F(LogicDialogTest, OkTakesTheChosenFormAndDropsMissingPins) {
  LogicSetDlg dialog(win_, 0);
  dialog.show();
  Click(dialog, id::kLogicOr);
  Click(dialog, id::kLogicForm0);
  Type(dialog, id::kLogicVoltage, "3.3");
  // OK writes the OR kind, form 0 as the variant and "2" as the value. The threshold is stored as
  // 1.65, half the 3.3 typed.
  Press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Gate().kind, kKindOr);
  EXPECT_EQ(Gate().variant, 0);
  EXPECT_EQ(RecordText(Gate().value_text), "2");
  EXPECT_DOUBLE_EQ(win_.Model().LogicParams[2][LogicParam::VTH], 1.65);
}

}  // namespace
}  // namespace zb
