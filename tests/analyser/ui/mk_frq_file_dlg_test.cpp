/*
 * Drives TMkFrqFileDlg end to end over a FrqBench circuit. One test builds an RC bench and shows
 * the dialog so its sweep timer runs the measurement. It then checks the range, point-count and
 * status labels and which channel boxes became enabled. It also checks that OK writes the chosen
 * file and passes it to the document launcher. The other test accepts a dialog that was never
 * shown, before any sweep, and expects one message box and a rejected result.
 */
#include "analyser/ui/mk_frq_file_dlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

#include "analyser/analyser_ids.h"
#include "analyser/frq_bench.h"
#include "analyser/frq_file_messages.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "platform/open_document.h"

namespace zb {
namespace {

namespace id = analyser_id;

// Finds a child widget by its object name, which is the control id in decimal. A missing control
// is reported as a test failure that names the id.
template <typename W = QWidget>
W* Control(QWidget& dialog, int control) {
  W* w = dialog.findChild<W*>(QString::number(control));
  EXPECT_NE(w, nullptr) << control;
  return w;
}

QString Text(QWidget& dialog, int control) { return Control<QLabel>(dialog, control)->text(); }

// The dialog over an RC low pass with channels 2 and 3 on the capacitor:
// shown, it sweeps on its timer, enables the two measured channels, and OK
// with channel 3 checked writes the named file and closes.
TEST(MkFrqFileDlgTest, SweepsOnItsTimerAndWritesTheCheckedChannels) {
  test::FrqBench f;
  const int gen = f.b.AddPart(kKindGenerator, 1, {1, 0}, "sin 0 0 1k 1");
  f.b.AddPart(kKindResistor, 1, {1, 2}, "1k");
  const int c = f.b.AddPart(kKindCapacitor, 1, {2, 0}, "1u");
  f.b.AddGround();
  // The probe on the generator enables no channel box; only the two on the capacitor do, as the
  // measured array below checks.
  f.Probe(0, gen, 0);
  f.Probe(2, c, 0);
  f.Probe(3, c, 0);
  ASSERT_TRUE(f.Rebuild());
  // Named with the process id so concurrent runs never share it, and cleared first in case an
  // earlier run left files behind.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zb_mk_frq_file_dlg_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  FrqFileContext context;
  context.MainCaption = "Zolvemberanth  Version 1.0  < rc.zvm >";
  context.DocumentFolder = folder;

  TMkFrqFileDlg dialog(nullptr, f.frq, MakeFrqFileRequest(f.settings, f.frq), context);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("周波数特性ファイルの作成"));
  EXPECT_EQ(dialog.objectName(), QStringLiteral("3660"));
  EXPECT_EQ(dialog.SweepTimer().interval(), 100);
  // No sweep has run before show, so all four channel boxes start disabled.
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(Control(dialog, id::kFrqFileChannel1 + k)->isEnabled());
  }
  dialog.show();
  // Showing starts the 100 ms sweep timer; the wait polls the maker's done flag for up to 2000 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Maker().SweepDone(); }, 2000));
  EXPECT_EQ(Text(dialog, id::kFrqFileRange), QStringLiteral("10Hz - 100kHz"));
  EXPECT_EQ(Text(dialog, id::kFrqFileCount), QStringLiteral("203"));
  EXPECT_EQ(Text(dialog, id::kFrqFileStatus), QStringLiteral("周波数特性を計測中...  100 % 終了"));
  // Only the second and third boxes, the channels probed on the capacitor, become enabled after
  // the sweep.
  const bool measured[4] = {false, true, true, false};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Control(dialog, id::kFrqFileChannel1 + k)->isEnabled(), measured[k]) << k;
  }
  dialog.grab().save(QString(ZB_BUILD_DIR) + "/mk_frq_file_dlg.png");

  QCheckBox* ch3 = Control<QCheckBox>(dialog, id::kFrqFileChannel1 + 2);
  // Clicked 6 pixels in from the left edge at half height; the check that follows confirms the
  // click landed.
  QTest::mouseClick(ch3, Qt::LeftButton, {}, QPoint(6, ch3->height() / 2));
  EXPECT_TRUE(ch3->isChecked());

  platform::ScriptedFileChooser chooser;
  platform::MessageBoxRecorder boxes;
  std::vector<std::string> opened;
  auto previous = platform::SetDocumentLauncher([&](const platform::DocumentTarget& t) {
    opened.push_back(t.target);
    return true;
  });
  // The FrqData subfolder is not created here, so finding the file afterwards shows that the save
  // creates it.
  chooser.Answer(folder / "FrqData" / "rc.frq");
  QTest::mouseClick(Control(dialog, id::kFrqFileOk), Qt::LeftButton);
  // Put back before the first ASSERT, so a failed assertion cannot leave the recording launcher
  // installed.
  platform::SetDocumentLauncher(std::move(previous));
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::filesystem::path written = folder / "FrqData" / "rc.frq";
  ASSERT_TRUE(std::filesystem::exists(written));
  // 24 + 2 + 16 * 203 = 3274 bytes: a fixed 26 bytes plus 16 bytes for each of the 203 swept
  // points.
  EXPECT_EQ(std::filesystem::file_size(written), 24u + 2 + 16u * 203);
  EXPECT_EQ(opened, (std::vector<std::string>{written.string()}));
  std::filesystem::remove_all(folder);
}

TEST(MkFrqFileDlgTest, OkBeforeTheSweepSaysItDidNotFinishAndCancels) {
  test::FrqBench f;
  TMkFrqFileDlg dialog(nullptr, f.frq, MakeFrqFileRequest(f.settings, f.frq), {});
  platform::MessageBoxRecorder boxes;
  // The dialog was never shown, so its timer has not run and accept finds the sweep unfinished.
  dialog.accept();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, frq_file_text::kNotFinished);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace zb
