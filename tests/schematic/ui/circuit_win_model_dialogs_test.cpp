// The schematic window's part-model dialogs on the real window, offscreen:
// with the library bit a part's properties open its family's dialog, a
// second part of the family goes to the same dialog, deleting its part moves
// it on or deletes it, a circuit read closes them.
#include <gtest/gtest.h>

#include <QPointer>
#include <filesystem>

#include "model/part_registration.h"
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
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

}  // namespace
}  // namespace zb
