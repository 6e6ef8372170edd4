// The four part-model dialogs on the real widgets, offscreen, on the shipped
// data: controls placed by the layout, the kind buttons driving the rules,
// the step buttons and typed designator through the window's own timers,
// the graph window with its panes, and renderings of each family's dialog
// and graphs to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "../model_dialog_rig.h"
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
#include "partlib/ui/op_amp_set_pro.h"
#include "partlib/ui/tr_set_pro.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using test::RigDialogHost;

fs::path RenderFolder() {
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "partlib_renders";
  fs::create_directories(dir);
  return dir;
}

// The dialog and its graph window into one picture.
void Render(PartsSetupProDlg& dialog, const std::string& name) {
  QImage d = dialog.grab().toImage();
  ASSERT_TRUE(d.save(QString::fromStdString((RenderFolder() / (name + ".png")).string())));
  if (PartsGraph* g = dialog.GraphWindow()) {
    QImage image(g->size(), QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    g->SetType(painter, GraphPaintType::kScreen, false);
    painter.end();
    ASSERT_TRUE(
        image.save(QString::fromStdString((RenderFolder() / (name + "_graphs.png")).string())));
  }
}

// Takes the first library model of the family into the part.
template <class Record>
void TakeLibraryModel(RigDialogHost& host, ModelFamily family, std::span<Record> table, int index) {
  const LibraryModel& m = host.lib.Library(family).Model(index);
  table[0].word = m.word;
  for (std::size_t i = 0; i < table[0].values.size() && i < m.values.size(); ++i) {
    table[0].values[i] = m.values[i];
  }
}

QPushButton* Button(PartsSetupProDlg& d, int id) {
  return qobject_cast<QPushButton*>(d.Control(id));
}

TEST(ModelDialogsUi, FetDialogPlacesItsControlsAndFollowsTheChannelButtons) {
  RigDialogHost host;
  host.AddPart(kKindNJfet, 1, "{---}\tNJF-GP");
  host.AddPart(kKindNJfet, 2);
  TakeLibraryModel(host, ModelFamily::kJfet, host.model.JfetParams, 0);
  FetSetPro d(nullptr, host, 0);
  d.SetupWindow();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("部品定数の設定"));
  // Row 7's text is painted: its static is gone; the number edit shows "J1"
  // as the JFET prefix gives it.
  EXPECT_EQ(d.Control(model_dialog::kPartCaption), nullptr);
  auto* number = qobject_cast<QLineEdit*>(d.Control(model_dialog::kPartNumber));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->pos(), QPoint(196, 138));
  auto* model = qobject_cast<QComboBox*>(d.Control(model_dialog::kModelName));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->currentText(), QStringLiteral("NJF-GP"));
  // The in-dialog table sized the dialog.
  const IntRect table = d.Core().Table()->GetRect();
  EXPECT_EQ(d.size(), QSize(table.right + 10, table.bottom + 40));

  Button(d, model_dialog::kGraphWindow)->click();
  ASSERT_NE(d.GraphWindow(), nullptr);
  EXPECT_EQ(d.GraphWindow()->windowTitle(), QStringLiteral("特性ｸﾞﾗﾌ"));
  EXPECT_NE(d.GraphWindow()->PaneWindow(0), nullptr);
  Render(d, "fet_njfet");

  // "Pch" at the next poll: the dialog's kind, not yet the part's.
  qobject_cast<QRadioButton*>(d.Control(kPchButton))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.Core().Kind() == kKindPJfet; }, 10000));
  EXPECT_EQ(host.model.Parts[0].kind, kKindNJfet);
  EXPECT_LT(d.GraphWindow()->PaneWindow(0)->Pane().Record().x_axis.max, 0.0);
  Render(d, "fet_pjfet");
  Button(d, model_dialog::kApply)->click();
  EXPECT_EQ(host.model.Parts[0].kind, kKindPJfet);

  // The upper step button goes to J2.
  d.Control(model_dialog::kNumberSteps)->findChildren<QToolButton*>()[0]->click();
  EXPECT_EQ(d.Core().Number(), 2);
  Button(d, model_dialog::kCancel)->click();
  EXPECT_FALSE(d.isVisible());
}

// The characteristic-graph and parameter windows open beside the dialog by
// the layout's offsets; near the screen's bottom right they are kept on it.
TEST(ModelDialogsUi, WindowsBesideTheDialogOpenOnTheScreen) {
  RigDialogHost host;
  host.AddPart(kKindNJfet, 1, "{---}\tNJF-GP");
  TakeLibraryModel(host, ModelFamily::kJfet, host.model.JfetParams, 0);
  FetSetPro d(nullptr, host, 0);
  d.SetupWindow();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  d.move(area.right() - 200, area.bottom() - 150);
  Button(d, model_dialog::kGraphWindow)->click();
  Button(d, model_dialog::kParamWindow)->click();
  ASSERT_NE(d.GraphWindow(), nullptr);
  ASSERT_NE(d.ParamWindow(), nullptr);
  EXPECT_TRUE(area.contains(d.GraphWindow()->frameGeometry()));
  EXPECT_TRUE(area.contains(d.ParamWindow()->frameGeometry()));
}

TEST(ModelDialogsUi, MosfetDiodeTransistorAndOpAmpDialogs) {
  {
    RigDialogHost host;
    host.AddPart(kKindNMos, 1, "{---}\tNMOS-SS");
    TakeLibraryModel(host, ModelFamily::kMosfet, host.model.MosfetParams, 0);
    FetSetPro d(nullptr, host, 0);
    d.SetupWindow();
    Button(d, model_dialog::kGraphWindow)->click();
    Button(d, model_dialog::kParamWindow)->click();
    ASSERT_NE(d.ParamWindow(), nullptr);
    EXPECT_EQ(d.ParamWindow()->Core().SectionName(), "MFetPrm");
    Render(d, "fet_nmos");
  }
  {
    RigDialogHost host;
    host.AddPart(kKindZener, 1, "{---}\tZD5V1S");
    TakeLibraryModel(host, ModelFamily::kZener, host.model.DiodeParams, 0);
    DiodSetPro d(nullptr, host, 0);
    d.SetupWindow();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(kZenerButton))->isChecked());
    Button(d, model_dialog::kGraphWindow)->click();
    EXPECT_EQ(d.GraphWindow()->Core().SectionName(), "Zd_g");
    Render(d, "diode_zener");
  }
  {
    RigDialogHost host;
    host.AddPart(kKindNpn, 1, "{---}\tNPN-GP");
    TakeLibraryModel(host, ModelFamily::kTransistor, host.model.TransistorParams, 0);
    TrSetPro d(nullptr, host, 0);
    d.SetupWindow();
    Button(d, model_dialog::kGraphWindow)->click();
    EXPECT_EQ(d.GraphWindow()->Core().Grid().rows, 3);
    Render(d, "transistor_npn");
  }
  {
    RigDialogHost host;
    host.AddPart(kKindOpAmpSupply, 1, "{---}\tAMP-BIP\t15");
    TakeLibraryModel(host, ModelFamily::kOpAmp, host.model.OpAmpParams, 0);
    OpAmpSetPro d(nullptr, host, 0);
    d.SetupWindow();
    EXPECT_EQ(d.SupplyEdit()->text(), QStringLiteral("15"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(kSupplyPinsButton))->isChecked());
    Button(d, model_dialog::kGraphWindow)->click();
    Render(d, "opamp_bipolar");
    // A typed supply is normalised two seconds later.
    QTest::keyClicks(d.SupplyEdit(), QStringLiteral("-"));
    EXPECT_NE(d.SupplyEdit()->text(), QStringLiteral("15"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return d.SupplyEdit()->text() == QStringLiteral("15"); }, 10000));
  }
}

}  // namespace
}  // namespace zb
