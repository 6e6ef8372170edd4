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
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "../model_dialog_rig.h"
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
#include "partlib/ui/graph_painter.h"
#include "partlib/ui/op_amp_set_pro.h"
#include "partlib/ui/tr_set_pro.h"
#include "support/text_ledger.h"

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

// The characteristic-graph and parameter windows open by the layout's offsets
// from the dialog when they hide nothing of it there; else beside it, and
// where the screen is too small for both, clear of its OK and Cancel. Always
// on the screen, frames included (the offscreen screen is 800 x 800, its
// frames 2 pixels wide).
TEST(ModelDialogsUi, WindowsBesideTheDialogKeepItsButtonsInSight) {
  enum class Expect { kAtOffset, kClearOfDialog, kClearOfButtons };
  enum class Corner { kTopLeft, kBottomLeft, kTopRight, kBottomRight };
  struct Case {
    const char* name;
    bool transistor;  // else the Zener diode's smaller dialog
    bool graphs;      // else the parameter window
    Corner corner;
    Expect expect;
  } const cases[] = {
      {"diode graphs below the dialog", false, true, Corner::kTopLeft, Expect::kAtOffset},
      {"diode graphs low on the screen", false, true, Corner::kBottomLeft, Expect::kClearOfDialog},
      // 480 pixels right of the dialog the parameter window is off the screen.
      {"diode parameters below the dialog", false, false, Corner::kTopLeft, Expect::kClearOfDialog},
      {"diode parameters at the right edge", false, false, Corner::kTopRight,
       Expect::kClearOfDialog},
      {"transistor graphs low on the screen", true, true, Corner::kBottomLeft,
       Expect::kClearOfButtons},
      {"transistor graphs at the bottom right", true, true, Corner::kBottomRight,
       Expect::kClearOfButtons},
      {"transistor parameters at the bottom right", true, false, Corner::kBottomRight,
       Expect::kClearOfButtons},
  };
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigDialogHost host;
    std::unique_ptr<PartsSetupProDlg> d;
    if (c.transistor) {
      host.AddPart(kKindNpn, 1, "{---}\tNPN-GP");
      TakeLibraryModel(host, ModelFamily::kTransistor, host.model.TransistorParams, 0);
      d = std::make_unique<TrSetPro>(nullptr, host, 0);
    } else {
      host.AddPart(kKindZener, 1, "{---}\tZD5V1S");
      TakeLibraryModel(host, ModelFamily::kZener, host.model.DiodeParams, 0);
      d = std::make_unique<DiodSetPro>(nullptr, host, 0);
    }
    d->SetupWindow();
    const QSize outer = d->frameGeometry().size();
    const bool right = c.corner == Corner::kTopRight || c.corner == Corner::kBottomRight;
    const bool bottom = c.corner == Corner::kBottomLeft || c.corner == Corner::kBottomRight;
    d->move(right ? area.right() + 1 - outer.width() : area.left(),
            bottom ? area.bottom() + 1 - outer.height() : area.top());
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(d->frameGeometry()); }));
    const QRect dialog = d->frameGeometry();
    Button(*d, c.graphs ? model_dialog::kGraphWindow : model_dialog::kParamWindow)->click();
    QWidget* w = c.graphs ? static_cast<QWidget*>(d->GraphWindow())
                          : static_cast<QWidget*>(d->ParamWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(10);
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    const LayoutRow& row =
        d->Core().Row(c.graphs ? model_dialog::kRowGraphWindow : model_dialog::kRowParamWindow);
    switch (c.expect) {
      case Expect::kAtOffset:
        EXPECT_EQ(frame.topLeft(), dialog.topLeft() + QPoint(row.x, row.y));
        break;
      case Expect::kClearOfDialog:
        EXPECT_FALSE(frame.intersects(dialog));
        break;
      case Expect::kClearOfButtons:
        EXPECT_FALSE(frame.intersects(d->ButtonsOnScreen()));
        break;
    }
  }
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

// The parameter and graph windows belong to their dialog: tool windows,
// transients of the dialog's window, which a window manager keeps above the
// dialog (and so above the frame the dialog stays above) when the sheet is
// clicked; each with its caption and its close box.
TEST(ModelDialogsUi, ParameterAndGraphWindowsAreToolWindowsOfTheDialog) {
  RigDialogHost host;
  host.AddPart(kKindNpn, 1, "{---}\tNPN-GP");
  TakeLibraryModel(host, ModelFamily::kTransistor, host.model.TransistorParams, 0);
  TrSetPro d(nullptr, host, 0);
  d.SetupWindow();
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Button(d, model_dialog::kParamWindow)->click();
  Button(d, model_dialog::kGraphWindow)->click();
  for (QWidget* w :
       {static_cast<QWidget*>(d.ParamWindow()), static_cast<QWidget*>(d.GraphWindow())}) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->windowTitle().toStdString());
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(w->parentWidget(), &d);
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), d.windowHandle());
    for (Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint}) {
      EXPECT_TRUE(w->windowFlags().testFlag(hint)) << hint;
    }
  }
  EXPECT_EQ(d.ParamWindow()->windowTitle(), QStringLiteral("パラメータ設定"));
  EXPECT_EQ(d.GraphWindow()->windowTitle(), QStringLiteral("特性ｸﾞﾗﾌ"));
}

// Every graph of every family, drawn at its default size: no number, title
// or label on another (the rule puts a log axis's decades closer than their
// numbers are wide or high; every other one, or as many as it takes, is
// left out). The graphs are kept to be looked at.
TEST(ModelDialogsUi, GraphLabelsStandApart) {
  struct Case {
    const char* name;
    PartKind kind;
    ModelFamily family;
    int model;
  };
  const Case cases[] = {
      {"diode", kKindDiode, ModelFamily::kDiode, 0},
      {"led", kKindLed, ModelFamily::kLed, 0},
      {"zener", kKindZener, ModelFamily::kZener, 0},
      {"npn", kKindNpn, ModelFamily::kTransistor, 0},
      {"pnp", kKindPnp, ModelFamily::kTransistor, 4},
      {"njfet", kKindNJfet, ModelFamily::kJfet, 0},
      {"pjfet", kKindPJfet, ModelFamily::kJfet, 1},
      {"nmos", kKindNMos, ModelFamily::kMosfet, 0},
      {"pmos", kKindPMos, ModelFamily::kMosfet, 1},
      {"opamp", kKindOpAmpSupply, ModelFamily::kOpAmp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigDialogHost host;
    const LibraryModel& m = host.lib.Library(c.family).Model(c.model);
    host.AddPart(c.kind, 1, "{---}\t" + m.name);
    std::unique_ptr<PartsSetupProDlg> d;
    switch (c.family) {
      case ModelFamily::kDiode:
      case ModelFamily::kLed:
      case ModelFamily::kZener:
        TakeLibraryModel(host, c.family, host.model.DiodeParams, c.model);
        d = std::make_unique<DiodSetPro>(nullptr, host, 0);
        break;
      case ModelFamily::kTransistor:
        TakeLibraryModel(host, c.family, host.model.TransistorParams, c.model);
        d = std::make_unique<TrSetPro>(nullptr, host, 0);
        break;
      case ModelFamily::kJfet:
        TakeLibraryModel(host, c.family, host.model.JfetParams, c.model);
        d = std::make_unique<FetSetPro>(nullptr, host, 0);
        break;
      case ModelFamily::kMosfet:
        TakeLibraryModel(host, c.family, host.model.MosfetParams, c.model);
        d = std::make_unique<FetSetPro>(nullptr, host, 0);
        break;
      case ModelFamily::kOpAmp:
        TakeLibraryModel(host, c.family, host.model.OpAmpParams, c.model);
        d = std::make_unique<OpAmpSetPro>(nullptr, host, 0);
        break;
    }
    d->SetupWindow();
    Button(*d, model_dialog::kGraphWindow)->click();
    PartsGraph* g = d->GraphWindow();
    ASSERT_NE(g, nullptr);
    test::TextLedger ledger(g->size());
    {
      QPainter painter(&ledger);
      g->SetType(painter, GraphPaintType::kScreen, false);
    }
    EXPECT_GT(ledger.Texts().size(), 20u);
    ledger.ExpectApart(c.name);
    // The parameter's caption ("VCE=5") keeps a clear row from the numbers
    // over it.
    for (const auto& [a, b] : ledger.Overlapping(1)) {
      if (a.text.contains('=') || b.text.contains('=')) {
        ADD_FAILURE() << c.name << ": " << a << " runs into " << b;
      }
    }
    // Each axis keeps the numbers its rule puts at both ends (the top decade
    // "1" of the transistor's Ic-Vbe axis), in the face the pane writes.
    for (int at = 0; at < g->Core().PaneCount(); ++at) {
      const GraphPaneCore* pane = g->Core().Pane(at);
      if (!pane || !pane->HasData()) continue;
      SCOPED_TRACE(pane->Title());
      const GraphPanePlan plan = pane->Plan(GraphColors{}, GraphTextRoom);
      const PaneMargins m = pane->Margins();
      const int bottom = m.top + 5 + pane->Record().y_axis.divisions;
      for (const int mode : {0, 1}) {
        AxisDataMng axis(mode == 0 ? pane->Record().x_axis : pane->Record().y_axis);
        std::vector<std::pair<int, int>> ends;  // kind and pixel of each label
        double value = 0.0;
        int pixel = 0;
        for (int kind; (kind = axis.NextLabel(value, pixel, mode)) > 0;) {
          ends.emplace_back(kind, pixel);
        }
        if (ends.size() > 2) ends.erase(ends.begin() + 1, ends.end() - 1);
        for (const auto& [kind, px] : ends) {
          const auto drawn = std::find_if(plan.texts.begin(), plan.texts.end(), [&](auto& t) {
            if (t.color != GraphColors{}.numbers) return false;
            return mode == 0 ? t.align == GraphPanePlan::Align::kCentre && t.x == m.left + px - 1
                             : t.align == GraphPanePlan::Align::kRight &&
                                   t.y == bottom - px + (kind == AxisDataMng::kFirstLabel ? 1 : 4);
          });
          EXPECT_NE(drawn, plan.texts.end()) << (mode == 0 ? "x" : "y") << " pixel " << px;
        }
      }
    }
    Render(*d, std::string("labels_") + c.name);
  }
}

}  // namespace
}  // namespace zb
