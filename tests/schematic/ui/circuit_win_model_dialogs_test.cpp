// The schematic window's part-model dialogs on the real window, offscreen:
// with the library bit a part's properties open its family's dialog, a
// second part of the family goes to the same dialog, deleting its part moves
// it on or deletes it, a circuit read closes them.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "model/part_registration.h"
#include "partlib/model_dialog_ids.h"
#include "partlib/op_amp_set_pro_core.h"
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
#include "partlib/ui/op_amp_set_pro.h"
#include "schematic/edit_fixture.h"
#include "schematic/net_checks.h"
#include "schematic/part_property_dispatcher.h"
#include "schematic/selection_editing.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class CircuitWinModelDialogs : public ::testing::Test {
 protected:
  CircuitWinModelDialogs() {
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    win_.SetPartsLibraryFolders(f);
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    EXPECT_TRUE(win_.LoadSymbols(false));
    win_.ReadDialogLayouts();
    win_.ReadParamTables();
    state_.FunctionCodeWord = kFunctionCodeLibrary;
    win_.SetFileState(&state_);
    win_.LoadPartsLibrary(kFunctionCodeLibrary);
    for (auto [kind, x] : {std::pair{kKindDiode, 100}, {kKindDiode, 200}, {kKindNJfet, 300}}) {
      EXPECT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kind, x, 100}), kRegisterDone);
    }
  }
  ~CircuitWinModelDialogs() override { win_.KillInstrumentTimers(); }
  QList<PartsSetupProDlg*> Dialogs() {
    return win_.findChildren<PartsSetupProDlg*>(Qt::FindDirectChildrenOnly);
  }

  CircuitFileState state_;
  TCircuitWin win_;
};

TEST_F(CircuitWinModelDialogs, OneDialogPerFamilyTakesEachPartOfIt) {
  EXPECT_TRUE(win_.EditPartProperties(kEditPart, 0, true));
  ASSERT_EQ(Dialogs().size(), 1);
  auto* diode = qobject_cast<DiodSetPro*>(Dialogs()[0]);
  ASSERT_NE(diode, nullptr);
  EXPECT_TRUE(diode->isVisible());
  EXPECT_EQ(diode->Core().Number(), 1);
  // The second diode goes to the same dialog; nothing was rebuilt.
  const int generation = win_.Model().NetlistGeneration;
  win_.EditPartProperties(kEditPart, 1, true);
  EXPECT_EQ(Dialogs().size(), 1);
  EXPECT_EQ(diode->Core().Number(), 2);
  EXPECT_EQ(win_.Model().NetlistGeneration, generation);
  // The JFET opens the FET family's.
  win_.EditPartProperties(kEditPart, 2, true);
  ASSERT_EQ(Dialogs().size(), 2);
  EXPECT_NE(qobject_cast<FetSetPro*>(Dialogs()[1]), nullptr);

  // The part about to go: the dialog moves to the other diode; once none
  // is left, the stale dialog goes.
  win_.UpdatePartSetupDlg(kKindDiode, 1, 1);
  EXPECT_EQ(diode->Core().Number(), 1);
  win_.Model().Parts[0].kind = kKindResistor;  // the diodes gone (a stand-in removal)
  win_.Model().Parts[1].kind = kKindResistor;
  win_.DeleteStaleModelDlgs();
  ASSERT_EQ(Dialogs().size(), 1);
  EXPECT_NE(qobject_cast<FetSetPro*>(Dialogs()[0]), nullptr);
  // New and reading a circuit delete every dialog.
  win_.ClosePartSetupDialogs();
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(CircuitWinModelDialogs, DeletingItsPartMovesTheDialogOnAndTheLastOneDeletesIt) {
  win_.EditPartProperties(kEditPart, 0, true);
  win_.EditPartProperties(kEditPart, 2, true);
  ASSERT_EQ(Dialogs().size(), 2);
  QPointer<DiodSetPro> diode = qobject_cast<DiodSetPro*>(Dialogs()[0]);
  ASSERT_NE(diode, nullptr);
  auto delete_part = [&](int index) {
    CircuitModel& m = win_.Model();
    m.SelectedParts.at(0) = index;
    m.SelectedPartCount = 1;
    m.SelectionActive = true;
    win_.Editing().Selecting().DeleteSelection(false);
  };
  // D1 goes: the dialog shows D2, which now sits at index 0.
  delete_part(0);
  ASSERT_FALSE(diode.isNull());
  EXPECT_EQ(diode->Core().Number(), 2);
  EXPECT_EQ(win_.Model().Parts[0].kind, kKindDiode);
  // D2 goes too: no diode is left and the dialog is deleted; the JFET's stays.
  delete_part(0);
  EXPECT_TRUE(diode.isNull());
  ASSERT_EQ(Dialogs().size(), 1);
  EXPECT_NE(qobject_cast<FetSetPro*>(Dialogs()[0]), nullptr);
}

TEST_F(CircuitWinModelDialogs, WithoutTheLibraryBitTheConstantDialogRuns) {
  state_.FunctionCodeWord = 0;
  win_.EditPartProperties(kEditPart, 0, true);
  EXPECT_TRUE(Dialogs().empty());
}

// The op-amp's supply pins switched in its dialog, both ways, on a wired
// op-amp: the nets afterwards are those of the drawing traced from nothing,
// and a junction the pins leave on a straight run goes.
TEST_F(CircuitWinModelDialogs, SupplyPinsSwitchedInTheDialogJoinTheWiresTheyMeet) {
  CircuitModel& m = win_.Model();
  ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kKindOpAmpSupply, 400, 300}), kRegisterDone);
  const int amp = m.PartCount - 1;
  TerminalList pins;
  ASSERT_EQ(PartTerminalPoints(m, m.Parts[amp], pins), 5);
  const SheetPoint top = pins.points[3], bottom = pins.points[4];
  ASSERT_EQ(top.x, bottom.x) << "the supply leads run up and down";
  EditController& e = win_.Editing();
  // A straight run through the lower pin: its junction marks the pin.
  test::DrawWireWithTool(e, {bottom.x - 40, bottom.y}, bottom);
  test::DrawWireWithTool(e, bottom, {bottom.x + 40, bottom.y});
  ASSERT_EQ(m.JunctionCount, 1);

  CircuitModel fresh{win_};
  auto nets_of_drawing = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(test::NetShape(m), test::FreshNetShape(m, fresh));
    EXPECT_EQ(test::StraightJunction(m), -1);
  };
  ASSERT_TRUE(win_.EditPartProperties(kEditPart, amp, true));
  auto* dialog = win_.findChild<OpAmpSetPro*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(dialog, nullptr);
  auto choose = [&](int button) {
    qobject_cast<QRadioButton*>(dialog->Control(button))->click();
    dialog->Core().EvTimer(model_dialog::kPollTimer);
    qobject_cast<QPushButton*>(dialog->Control(model_dialog::kApply))->click();
  };

  choose(kNoSupplyPinsButton);
  ASSERT_EQ(m.Parts[amp].kind, kKindOpAmp);
  nets_of_drawing("taken away from the run");
  // Two wires end where the upper pin will be: joined, as two ends are.
  test::DrawWireWithTool(e, {top.x - 40, top.y}, top);
  test::DrawWireWithTool(e, {top.x, top.y - 40}, top);
  ASSERT_EQ(m.JunctionCount, 0);
  nets_of_drawing("wired");

  choose(kSupplyPinsButton);
  ASSERT_EQ(m.Parts[amp].kind, kKindOpAmpSupply);
  nets_of_drawing("given back onto two wire ends");
  EXPECT_GE(m.Parts[amp].nets[3], 1);

  choose(kNoSupplyPinsButton);
  nets_of_drawing("taken away from the two wire ends");
}

}  // namespace
}  // namespace zb
