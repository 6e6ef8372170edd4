// The panel settings dialog of the instruments on the real widgets
// (offscreen): the factor typed is kept in range, the standard button puts
// back 1.5.
#include "schematic/ui/operate_set_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/standard_messages.h"
#include "schematic/schematic_dialog_ids.h"

namespace zb {
namespace {

TEST(OperateSetDlg, KeepsTheFactorInRange) {
  double scale = 1.5;
  OperateSetDlg dialog(nullptr, scale);
  EXPECT_EQ(DialogOpenFlag, 1);
  auto* edit = dialog.findChild<QLineEdit*>(QString::number(kOperateSetFactorEdit));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "1.5");
  edit->setText("20");
  dialog.accept();
  EXPECT_DOUBLE_EQ(scale, 10.0);
  auto* standard = dialog.findChild<QPushButton*>(QString::number(kOperateSetStandardButton));
  ASSERT_NE(standard, nullptr);
  standard->click();
  EXPECT_EQ(edit->text(), "1.5");
}

}  // namespace
}  // namespace zb
