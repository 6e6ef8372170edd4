// The parameter window on the real widgets, offscreen: built from the
// shipped transistor template beside a stand-in dialog, its fields, keys,
// the queued apply through the edit fields' modified marks, closing, and a
// rendering to look at.
#include "partlib/ui/parts_param_set.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "../fake_pram_host.h"
#include "common/si_value.h"
#include "model/part_kind.h"
#include "partlib/parts_library.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class PartsParamSetTest : public ::testing::Test {
 protected:
  PartsParamSetTest() {
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    lib_.SetFolders(f);
    lib_.ReadDialogLayouts();
    lib_.ReadParamTables();
    lib_.LoadPartsLibrary(kFunctionCodeLibrary);
    // The dialog edits the shipped small-signal NPN model.
    const ModelLibrary& tr = lib_.Library(ModelFamily::kTransistor);
    dialog_.params = tr.Model(0).values;
    // Narrow enough that the window, pushed back onto the screen, stays
    // clear of it.
    dialog_widget_.setGeometry(120, 80, 240, 200);
    PartsParamSetCore::SharedBusyFlag() = false;
  }
  QLineEdit* Edit(PartsParamSet& w, int field) {
    return qobject_cast<QLineEdit*>(w.Fields().FieldWidget(field));
  }

  PartsLibrary lib_;
  test::FakeDialog dialog_;
  QWidget dialog_widget_;
};

TEST_F(PartsParamSetTest, ShowsTheModelBesideTheDialog) {
  const int tr = lib_.Layouts().FindSection("Tr");
  PartsParamSet w(&dialog_widget_, lib_, tr, dialog_);
  w.SetupWindow();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("パラメータ設定"));
  ASSERT_TRUE(w.Core().HasTable());
  const PramMng& table = *w.Core().Table();
  EXPECT_EQ(table.FieldCount(), 22);
  const IntRect r = table.GetRect();
  EXPECT_EQ(w.size(), QSize(r.Width() + 10, r.Height() + 10));
  // Beside the dialog by the layout's offset, as far as the screen allows.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(w.pos(),
            QPoint(std::min(120 + 480, area.x() + area.width() - w.frameGeometry().width()), 80));
  EXPECT_EQ(Edit(w, 0)->text().toStdString(), FormatSiValue(dialog_.params[0], kKindGenerator, 9));
  EXPECT_EQ(Edit(w, 0)->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_FALSE(Edit(w, 0)->isModified());  // values the program shows are no edits

  w.show();
  const QImage image = w.grab().toImage();
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "partlib_renders";
  fs::create_directories(dir);
  ASSERT_TRUE(image.save(QString::fromStdString((dir / "parts_param_set_tr.png").string())));
  // The grid's left edge is a black line from the top line down.
  const int x = r.left;
  int black = 0;
  for (int y = r.top + 14; y < r.bottom; ++y) black += image.pixelColor(x, y) == QColor(Qt::black);
  EXPECT_GT(black, r.Height() - 20);
}

TEST_F(PartsParamSetTest, KeysMoveBetweenFieldsAndEditsApplyInTurn) {
  const int tr = lib_.Layouts().FindSection("Tr");
  PartsParamSet w(&dialog_widget_, lib_, tr, dialog_);
  w.SetupWindow();
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Edit(w, 3)->setFocus();
  QTest::keyClick(Edit(w, 3), Qt::Key_Down);
  EXPECT_TRUE(Edit(w, 4)->hasFocus());
  QTest::keyClick(Edit(w, 4), Qt::Key_Tab);
  EXPECT_TRUE(Edit(w, 5)->hasFocus());
  QTest::keyClick(Edit(w, 5), Qt::Key_Up);
  EXPECT_TRUE(Edit(w, 4)->hasFocus());

  // hFE (BF, parameter 3) and VAF (5) typed; the window's ticks apply them.
  Edit(w, 3)->selectAll();
  QTest::keyClicks(Edit(w, 3), "123");
  Edit(w, 5)->selectAll();
  QTest::keyClicks(Edit(w, 5), "80");
  w.Core().OnTimer(kParamWindowPollTimer);
  w.Core().OnTimer(kParamWindowPollTimer);
  w.Core().OnTimer(kParamWindowApplyTimer);
  w.Core().OnTimer(kParamWindowPollTimer);
  w.Core().OnTimer(kParamWindowPollTimer);
  EXPECT_DOUBLE_EQ(dialog_.params[3], 123.0);
  EXPECT_DOUBLE_EQ(dialog_.params[5], 80.0);
  EXPECT_EQ(dialog_.refreshes, 1);
  EXPECT_EQ(Edit(w, 3)->text(), QStringLiteral("123"));

  Edit(w, 0)->selectAll();
  QTest::keyClicks(Edit(w, 0), "1f");
  w.Core().OnTimer(kParamWindowPollTimer);
  w.close();  // applies what waits and tells the dialog
  EXPECT_DOUBLE_EQ(dialog_.params[0], 1e-15);
  EXPECT_EQ(dialog_.closed, 1);
}

TEST_F(PartsParamSetTest, WithoutATemplateTheWindowIsEmpty) {
  PartsParamSet w(&dialog_widget_, lib_, -1, dialog_);
  w.SetupWindow();
  EXPECT_FALSE(w.Core().HasTable());
  EXPECT_EQ(w.size(), QSize(100, 100));
  EXPECT_TRUE(w.findChildren<QLineEdit*>().isEmpty());
}

}  // namespace
}  // namespace zb
