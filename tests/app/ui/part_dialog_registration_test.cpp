// The generator and supply dialogs reached through the schematic window's
// property dispatcher, as a double click or Ctrl+1 reaches them.
#include "app/ui/part_dialog_registration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "model/generator_lines.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "schematic/schematic_dialog_ids.h"
#include "sources/sound.h"

namespace zb {
namespace {

TEST(PartDialogRegistration, GeneratorAndSupplyOpenTheirDialogs) {
  TCircuitWin win;
  GeneratorLines lines;
  TSound sound;
  std::filesystem::path folder = "WaveData";
  win.SetSourceLines(&lines);
  win.SetSignalFiles(&sound);
  RegisterSourceDialogs(win, {&lines, &sound, &folder, {}});
  CircuitModel& m = win.Model();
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
    m.Modified = 0;
  }
}

}  // namespace
}  // namespace zb
