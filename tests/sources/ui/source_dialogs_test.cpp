/*
 * Drives the signal-generator, power-supply and sound-conditions dialogs through real Qt widgets
 * with simulated clicks and typing. It then checks the text each dialog writes back into the
 * model, lines and sound state shared through the SourceDialogTest fixture. Helpers find every
 * control by its object name, which is the decimal form of its source_id number, so each lookup
 * goes through Control. Timers, file choosing and message boxes are observed through the dialogs'
 * timer accessors and the fixture's recorders. A few tests save a picture of the dialog into the
 * build folder.
 */
#include "sources/ui/source_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "common/standard_messages.h"
#include "common/ui/eliding_label.h"
#include "platform/file_chooser.h"
#include "sources/source_dialog_fixture.h"
#include "sources/source_ids.h"
#include "sources/ui/power_sply_dlg.h"
#include "sources/ui/sig_gen_dlg.h"
#include "sources/ui/wave_set_dlg.h"

namespace zb {
namespace {

namespace id = source_id;

// Finds the child whose object name is the control number in decimal. A missing child records a
// failure that names the number, and the function still returns what findChild gave.
template <typename W = QWidget>
W* Control(QWidget& dialog, int control) {
  W* w = dialog.findChild<W*>(QString::number(control));
  EXPECT_NE(w, nullptr) << control;
  return w;
}

// On the indicator: a button stretched by its layout takes clicks only on
// its indicator and text.
void Click(QWidget& dialog, int control) {
  QAbstractButton* button = Control<QAbstractButton>(dialog, control);
  // x = 6 lands on the indicator, and y is the middle of the button's height.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Type(QWidget& dialog, int control, const QString& text) {
  // The edit is cleared first, so the typed keys replace its text instead of being appended to it.
  QLineEdit* edit = Control<QLineEdit>(dialog, control);
  edit->clear();
  QTest::keyClicks(edit, text);
}

QPushButton* Button(QWidget& dialog, QDialogButtonBox::StandardButton which) {
  // Takes the first button box found among the dialog's children.
  return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// A picture of the dialog beside the build, to look at.
void Snapshot(QWidget& dialog, const char* name) {
  dialog.grab().save(QString(ZB_BUILD_DIR) + "/" + name);
}

// Gives each test the fixture's model_, generator_, supply_, lines_, sound_, boxes_ and dir_,
// which gtest builds fresh for every test.
class SourceDialogsTest : public test::SourceDialogTest {};

TEST_F(SourceDialogsTest, GeneratorDialogChoosesCosineAndLoadsAFile) {
  TSigGenDlg dialog(nullptr, *model_, generator_, context_);
  ASSERT_TRUE(dialog.CanOpen());
  // After CanOpen succeeds, DialogOpenFlag reads 1; the modal-runner test shows it back at 0 once
  // the dialogs finish.
  EXPECT_EQ(DialogOpenFlag, 1);
  dialog.show();
  // The dialog opens on the fixture's generator, a sine at 1k.
  EXPECT_EQ(Control<QLineEdit>(dialog, id::kSinFreq)->text(), "1k");
  EXPECT_EQ(Control<QLabel>(dialog, id::kFileName)->text(), "未指定");

  // Choosing cosine also checks its box and starts the step timer at the quick delay.
  Click(dialog, id::kRadioCos);
  EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kBoxCos)->isChecked());
  EXPECT_TRUE(dialog.StepTimer().isActive());
  EXPECT_EQ(dialog.StepTimer().interval(), id::kSigGenQuickDelay);

  // The file chooser answers with a stereo file; its channels can be picked.
  test::WavSpec spec;
  spec.channels = 2;
  spec.bits = 16;
  // 800 zero bytes of 16-bit stereo audio make a two-channel file, so the dialog offers a channel
  // choice.
  const std::string file = dir_.Write("two.wav", test::MakeWav(spec, test::Bytes(800, 0)));
  platform::ScriptedFileChooser chooser;
  // The scripted chooser returns this path to the next request and records each request, so its
  // options can be checked.
  chooser.Answer(std::filesystem::path(file));
  Click(dialog, id::kLoadFile);
  ASSERT_EQ(chooser.requests().size(), 1u);
  EXPECT_TRUE(chooser.requests()[0].must_exist);
  EXPECT_EQ(Control<QLabel>(dialog, id::kFileName)->text(), "two.wav");
  EXPECT_EQ(Control<QLabel>(dialog, id::kChannelText)->text(), "ｽﾃﾚｵ");
  Click(dialog, id::kChannelSecond);
  EXPECT_FALSE(Control<QAbstractButton>(dialog, id::kChannelFirst)->isChecked());
  EXPECT_TRUE(Control<QAbstractButton>(dialog, id::kChannelSecond)->isChecked());

  // One-click frequency steps by the arrows.
  Click(dialog, id::kStepFrequency);
  // With width 100 starting from 1k, one up step moves the position to 1 and the shown value to 1k
  // + 1 × 100 = 1.1k.
  Type(dialog, id::kStepWidth, "100");
  QTest::mouseClick(Control(dialog, id::kStepUpDown)->findChild<QToolButton*>("up"),
                    Qt::LeftButton);
  EXPECT_EQ(Control<QLineEdit>(dialog, id::kStepPosition)->text(), "1");
  EXPECT_EQ(Control<QLabel>(dialog, id::kStepValue)->text(), "1.1k");
  Snapshot(dialog, "sig_gen_dlg.png");

  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The stepped frequency 1.1k is written into the cos line, and the text after the tab carries
  // the step state.
  EXPECT_EQ(Value(generator_), "cos 0 0 1.1k 1 0 0 0\t1 100 1");
  // The ext line holds 2 because the second channel was chosen above.
  EXPECT_EQ(lines_.Line(kLineExt, 0), "ext 0 2 0 1 0 0 0");
  EXPECT_EQ(sound_.GetFileName(0), file);
}

// The longest signal-file name a circuit file keeps (254 bytes of folder and
// name) leaves the dialog as it is without a file: on a 1280-pixel screen,
// its buttons on it and its edits as wide as ever; the name shows its start
// and its end.
TEST_F(SourceDialogsTest, GeneratorDialogKeepsItsSizeWithTheLongestFileName) {
  const std::string folder(120, 'd');
  // The path is 254 bytes in all: the 120-byte folder, a slash, then 254 − 120 − 1 − 4 = 129 n's
  // and ".wav".
  const std::string name = std::string(254 - folder.size() - 1 - 4, 'n') + ".wav";
  std::filesystem::create_directories(dir_.path() / folder);
  const std::string file =
      dir_.Write(folder + "/" + name, test::MakeWav(test::WavSpec{}, test::Bytes(100, 0)));

  // This dialog is built before any file is loaded, so it serves as the reference size.
  TSigGenDlg plain(nullptr, *model_, generator_, context_);
  plain.show();
  ASSERT_EQ(Control<QLabel>(plain, id::kFileName)->text(), "未指定");
  ASSERT_TRUE(sound_.OpenSignalFile(file, 0));
  lines_.SetLine(kLineExt, 0, "ext 0 1 0 1 0 0 0");
  // This dialog is built only after the file is opened and the ext line is set, so it opens
  // showing the long name.
  TSigGenDlg dialog(nullptr, *model_, generator_, context_);
  dialog.show();
  // Lets pending layout and resize events run before any sizes are compared.
  QCoreApplication::processEvents();
  Snapshot(dialog, "sig_gen_dlg_long_name.png");
  auto* label = Control<QLabel>(dialog, id::kFileName);
  EXPECT_EQ(label->text(), QString::fromStdString(name));
  EXPECT_EQ(dialog.size(), plain.size());
  EXPECT_LE(dialog.minimumSizeHint().width(), 1280);
  EXPECT_LE(dialog.width(), 1280);
  for (int edit : {id::kSinFreq, id::kPulseRise, id::kNoiseOut, id::kExtOut}) {
    EXPECT_EQ(Control(dialog, edit)->width(), Control(plain, edit)->width()) << edit;
  }
  for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
    QPushButton* button = Button(dialog, which);
    // Each standard button's rectangle, mapped into dialog coordinates, must lie wholly inside the
    // dialog.
    EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())));
  }
  EXPECT_TRUE(label->rect().contains(label->contentsRect()));
  // What shows is the name's start and end, within the label.
  auto* eliding = dynamic_cast<ElidingLabel*>(label);
  ASSERT_NE(eliding, nullptr);
  const QString shown = eliding->ShownText();
  EXPECT_LT(shown.size(), label->text().size());
  EXPECT_TRUE(shown.startsWith("nnn")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("n.wav")) << shown.toStdString();
  // The drawn width of the elided text must fit the label's content area.
  EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
}

TEST_F(SourceDialogsTest, GeneratorDialogRefusalKeepsItOpenAndCancelChangesNothing) {
  // This rmpu line makes Ok refuse: exactly one message box appears and the dialog stays visible.
  lines_.SetLine(kLineRmpu, 0, "rmpu 0 2m 2m 1 0 0 0");
  TSigGenDlg dialog(nullptr, *model_, generator_, context_);
  dialog.show();
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_TRUE(dialog.isVisible());
  // Switching to current output changes the first unit label to A. The Cancel that follows must
  // still discard this change.
  Click(dialog, id::kCurrentOut);
  EXPECT_EQ(Control<QLabel>(dialog, id::kUnitStatics[0])->text(), "A");
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Cancel leaves the generator's value text and its variant as they were before the dialog
  // opened.
  EXPECT_EQ(Value(generator_), "sin 0 0 1k 1 0 0 0");
  EXPECT_EQ(model_->Parts[generator_].variant, 0);
}

TEST_F(SourceDialogsTest, RunningTheDialogsModallyAnswersOneForOkAndTwoForCancel) {
  // Queues a zero-delay timer that fires once the next Run call's modal loop is processing events.
  // It then clicks the chosen button of whichever dialog is modal.
  auto press = [](QDialogButtonBox::StandardButton which) {
    QTimer::singleShot(0, [which] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QTest::mouseClick(Button(*dialog, which), Qt::LeftButton);
    });
  };
  press(QDialogButtonBox::Ok);
  EXPECT_EQ(RunSigGenDlg(nullptr, *model_, generator_, context_), 1);
  press(QDialogButtonBox::Cancel);
  EXPECT_EQ(RunPowerSplyDlg(nullptr, *model_, supply_), 2);
  WaveFormat format;
  press(QDialogButtonBox::Ok);
  EXPECT_EQ(RunWaveSetDlg(nullptr, format), 1);
  EXPECT_EQ(DialogOpenFlag, 0);
  // A part of another kind opens nothing.
  EXPECT_EQ(RunPowerSplyDlg(nullptr, *model_, generator_), 2);
  EXPECT_EQ(RunSigGenDlg(nullptr, *model_, supply_, context_), 2);
}

TEST_F(SourceDialogsTest, SupplyDialogStepsAndWritesItsValueText) {
  // Built straight from the supply part rather than through RunPowerSplyDlg.
  PowerSplyDlg dialog(nullptr, model_->Parts[supply_]);
  dialog.show();
  EXPECT_EQ(Control<QLineEdit>(dialog, id::kSupplyBase)->text(), "10");
  Type(dialog, id::kSupplyBase, "5");
  Type(dialog, id::kSupplyStep, "0.5");
  Type(dialog, id::kSupplyPosition, "3");
  // Typing into the fields has started the value timer.
  EXPECT_TRUE(dialog.ValueTimer().isActive());
  // From base 5 with step 0.5 at position 3, one up click gives position 4 and a value of 5 + 4 ×
  // 0.5 = 7.
  QTest::mouseClick(Control(dialog, id::kSupplyUpDown)->findChild<QToolButton*>("up"),
                    Qt::LeftButton);
  EXPECT_EQ(Control<QLabel>(dialog, id::kSupplyValue)->text(), "7");
  Click(dialog, id::kSupplyCurrent);
  EXPECT_EQ(Control<QLabel>(dialog, id::kSupplyUnit)->text(), "A");
  Snapshot(dialog, "power_sply_dlg.png");
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  // The value comes first, then a tab, then position 4 and step 0.5. Variant 1 follows from
  // choosing current output.
  EXPECT_EQ(Value(supply_), "7\t4 0.5");
  EXPECT_EQ(model_->Parts[supply_].variant, 1);
}

TEST_F(SourceDialogsTest, SoundConditionsDialogShowsTheSizeOnItsTimer) {
  WaveFormat format;
  TWaveSetDlg dialog(nullptr, format);
  dialog.show();
  EXPECT_TRUE(dialog.SizeTimer().isActive());
  EXPECT_EQ(dialog.SizeTimer().interval(), id::kWaveTimerPeriod);
  // Stereo, 44.1 kHz, 16 bit for 2 s gives 2 × 44100 × 2 × 2 = 352800 data bytes, and 44 bytes
  // more make 352844.
  Click(dialog, id::kWaveStereo);
  Click(dialog, id::kWave44k);
  Click(dialog, id::kWave16Bit);
  EXPECT_FALSE(Control<QAbstractButton>(dialog, id::kWave22k)->isChecked());
  Type(dialog, id::kWaveTime, "2");
  QLabel* size = Control<QLabel>(dialog, id::kWaveSize);
  EXPECT_NE(size->text(), "352844");  // not before the timer says so
  // Waits up to 3 s for the size timer to refresh the label.
  EXPECT_TRUE(QTest::qWaitFor([size] { return size->text() == "352844"; }, 3000));
  Snapshot(dialog, "wave_set_dlg.png");
  QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(format.data_count, 352800);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.bits, 16);
}

}  // namespace
}  // namespace zb
