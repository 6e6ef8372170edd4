// The generator and supply dialogs reached through the schematic window's
// property dispatcher, as a double click or Ctrl+1 reaches them.
#include "app/ui/part_dialog_registration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "common/standard_messages.h"
#include "model/generator_lines.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "partdlg/partdlg_ids.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/ui/guide_fixture.h"
#include "sources/sound.h"

namespace zb {
namespace {

// Cancelling either source dialog must leave the netlist generation and the model's modified flag
// exactly as they were before the dialog opened.
TEST(PartDialogRegistration, GeneratorAndSupplyOpenTheirDialogs) {
  TCircuitWin win;
  GeneratorLines lines;
  TSound sound;
  std::filesystem::path folder = "WaveData";
  win.SetSourceLines(&lines);
  win.SetSignalFiles(&sound);
  // The dispatcher reaches these dialogs only after registration, which here receives the same
  // generator lines and sound slots that the window was given.
  RegisterSourceDialogs(win, {&lines, &sound, &folder, {}});
  CircuitModel& m = win.Model();
  // Appends a part with designator 1 and no connected terminals, then returns the index it took,
  // which is the part count before the increment.
  auto add = [&](PartKind kind, const char* value) {
    PartRecord p;
    p.kind = kind;
    p.SetDesignatorNumber(1);
    p.nets.fill(kNetNoTerminal);
    SetRecordText(p.value_text, value);
    m.Parts[m.PartCount] = p;
    return m.PartCount++;
  };
  const int generator = add(kKindGenerator, "sin 0 0 1k 1 0 0 0");
  const int supply = add(kKindDcSupply, "10");

  // Each dialog is answered with Cancel as soon as it shows.
  for (const auto& [part, dialog] :
       {std::pair{generator, part_dialog::kSigGen}, std::pair{supply, part_dialog::kPowerSply}}) {
    SCOPED_TRACE(dialog);
    QString seen;
    // `EditPartProperties` blocks inside the dialog's own event loop, so a zero-delay timer fires
    // only once that dialog is the active modal. The callback records the dialog's object name,
    // which holds its id as a number, and then rejects the dialog.
    QTimer::singleShot(0, [&seen] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        seen = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
      }
    });
    const int generation = m.NetlistGeneration;
    EXPECT_TRUE(win.EditPartProperties(3, part, true));
    EXPECT_EQ(seen, QString::number(dialog));
    EXPECT_EQ(m.NetlistGeneration, generation);
    EXPECT_EQ(m.Modified, 0);
  }
}

// Accepting each constant dialog for its part kind bumps the netlist generation by exactly one and
// sets the modified flag.
TEST(PartDialogRegistration, ConstantDialogsOpenByKindAndOkRebuilds) {
  TCircuitWin win;
  RegisterPartConstantDialogs(win);
  CircuitModel& m = win.Model();
  struct Case {
    PartKind kind;
    int dialog;
  } cases[] = {
      {kKindOpAmp, part_dialog::kOpAmpSet}, {kKindDiode, part_dialog::kDiodSet},
      {kKindZener, part_dialog::kZdSet},    {kKindLed, part_dialog::kLedSet},
      {kKindNpn, part_dialog::kTrSet},      {kKindNJfet, part_dialog::kJfetSet},
      {kKindPMos, part_dialog::kMosfetSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    PartRecord p;
    p.kind = c.kind;
    p.SetDesignatorNumber(1);
    p.nets.fill(kNetNoTerminal);
    SetRecordText(p.value_text, DefaultValueText(c.kind));
    m.Parts[m.PartCount] = p;
    const int part = m.PartCount++;
    // The record a placed part has.
    m.OpAmpParams[0] = NewOpAmpParams();
    m.DiodeParams[0] = NewDiodeParams(c.kind);
    m.TransistorParams[0] = NewTransistorParams(c.kind);
    m.JfetParams[0] = NewJfetParams(c.kind);
    m.MosfetParams[0] = NewMosfetParams(c.kind);
    QString seen;
    QTimer::singleShot(0, [&seen] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        seen = modal->objectName();
        static_cast<QDialog*>(modal)->accept();
      }
    });
    const int generation = m.NetlistGeneration;
    EXPECT_TRUE(win.EditPartProperties(3, part, true));
    EXPECT_EQ(seen, QString::number(c.dialog));
    EXPECT_EQ(m.NetlistGeneration, generation + 1);
    EXPECT_EQ(m.Modified, 1);
    // Cleared so that the next case's expectation of 1 reflects only that case's own accept.
    m.Modified = 0;
  }
}

TEST(PartDialogRegistration, DoubleClickedGuideResistorTakesATypedValue) {
  StartupStatus = 0;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  RegisterPartConstantDialogs(win);
  CircuitModel& m = win.Model();
  test::AddGuideCircuit(m);
  win.BuildNetlist(0);
  win.resize(640, 480);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  const int generation = m.NetlistGeneration;
  // Finds the netlist line that starts with "rr2 ", or returns an empty string when no such line
  // exists.
  auto line_of_r2 = [&m] {
    for (int i = 0; i < m.NetlistLineCount; ++i) {
      const std::string_view line = RecordText(m.NetlistLines[i]);
      if (line.substr(0, 4) == "rr2 ") return std::string(line);
    }
    return std::string();
  };
  const std::string before = line_of_r2();
  ASSERT_FALSE(before.empty());

  // R2 stands at (260, 140); the view starts at the sheet's origin.
  const IntPoint origin = win.GetScrollOrigin(false);
  const int zoom = win.ZoomValue();
  // Converts sheet units to view pixels: subtract the scroll origin, then scale by zoom/10. With
  // zoom 10 and origin (0, 0), R2 lands at pixel (260, 140); with zoom 20 it lands at (520, 280).
  const QPoint at((260 - origin.x) * zoom / 10, (140 - origin.y) * zoom / 10);
  // The dialog opens at the second release; it is answered once it shows.
  QString seen;
  // The dialog appears only after the release event, so the timer polls every 10 ms until a modal
  // exists. It stops itself at once, so later ticks cannot touch any other dialog.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    answer.stop();
    seen = dialog->objectName();
    // The value field is located by its object name. Its old text is cleared first so that the
    // typed value replaces it rather than being appended.
    auto* base = dialog->findChild<QLineEdit*>(QString::number(partdlg_id::kValBase));
    base->clear();
    QTest::keyClicks(base, "2.2k");
    dialog->accept();
  });
  answer.start(10);
  // The test's double click ends at the double-click event; the release
  // that follows it under a real mouse is sent here.
  QTest::mouseDClick(win.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(win.viewport(), Qt::LeftButton, {}, at);
  answer.stop();
  EXPECT_EQ(seen, QString::number(part_dialog::kValParam));
  // The stored value text keeps its tab-separated tail after the typed value.
  EXPECT_EQ(RecordText(m.Parts[2].value_text), "2.2k\t0 0");
  EXPECT_EQ(m.NetlistGeneration, generation + 1);
  EXPECT_EQ(m.Modified, 1);
  EXPECT_NE(line_of_r2(), before);
  // After the rebuild, the netlist writes 2.2k in full exponent form.
  EXPECT_NE(line_of_r2().find(" 2.200000000000000e+03"), std::string::npos) << line_of_r2();
}

}  // namespace
}  // namespace zb
