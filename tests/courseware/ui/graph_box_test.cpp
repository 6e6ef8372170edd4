// Graph boxes on the real schematic window with the shipped parts library:
// the box picks the first part with graphs and shows one graph of it,
// computed by the part's hidden model dialog, at the pane size of the
// zoom; it empties when the part goes and shows it again when Undo brings
// it back; pictures at zoom 10 and 20.
#include <QApplication>
#include <QTest>

#include "common/command_ids.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/graph.h"
#include "courseware/ui/parts_graph_one.h"
#include "courseware_window_rig.h"
#include "model/part_kind.h"
#include "model/part_registration.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {
namespace {

using GraphBoxTest = test::CoursewareWindowRig;

// Pixels of the first curve's colour (0x141414) inside `box`.
int CurvePixels(const QImage& image, const QRect& box) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      n += image.pixelColor(x, y) == QColor(0x14, 0x14, 0x14) ? 1 : 0;
    }
  }
  return n;
}

TEST_F(GraphBoxTest, ABoxShowsTheFirstPartWithGraphsAtThePaneSizeOfTheZoom) {
  Graph* box = Make<Graph>(kKindGraph, {20, 20});
  ASSERT_NE(box, nullptr);
  // No part with graphs: an empty box of 120 x 100 units.
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindResistor, 300, 300}),
            kRegisterDone);
  box->Relayout();
  EXPECT_FALSE(box->HasPart());
  EXPECT_EQ(box->GraphWindow(), nullptr);
  EXPECT_EQ(box->size(), QSize(120, 100));

  // Once a transistor is there, the next relayout picks it and graph 0.
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindNpn, 400, 300}),
            kRegisterDone);
  box->Relayout();
  ASSERT_TRUE(box->HasPart());
  EXPECT_EQ(box->Fields().part_index, 1);
  EXPECT_EQ(box->Fields().graph_index, 0);
  EXPECT_EQ(box->GetPartLabel(), "Q1");
  ASSERT_NE(box->ModelDialog(), nullptr);
  EXPECT_FALSE(box->ModelDialog()->isVisible());
  PartsGraphOne* pane = box->GraphWindow();
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(pane->Pane(), nullptr);
  EXPECT_EQ(pane->parentWidget(), box);
  EXPECT_EQ(pane->Pane()->Pane().PartLabel(), "Q1");
  EXPECT_FALSE(pane->Pane()->Pane().Curves().empty());
  // The sheet rectangle is the box's corner plus the pane size.
  EXPECT_EQ(box->SheetRect(), (IntRect{20, 20, 140, 120}));

  for (const int zoom : {4, 10, 13, 30}) {
    SCOPED_TRACE(zoom);
    win_.RestoreView(zoom, {0, 0});
    sheet_->IdleAll();
    const std::int32_t scale = GraphScale(zoom);
    EXPECT_EQ(pane->PlotSize(), (IntPoint{PanePixels(scale, 120), PanePixels(scale, 100)}));
    EXPECT_EQ(pane->Pane()->Pane().Record().x_axis.divisions > 0, true);
    EXPECT_EQ(box->size(), pane->PaneSize());
    const IntRect at = PlaceSheetRect(box->SheetRect(), {0, 0}, zoom);
    EXPECT_EQ(box->pos(), QPoint(at.left, at.top));
  }
  win_.RestoreView(4, {0, 0});
  sheet_->IdleAll();
  EXPECT_EQ(pane->PlotSize(), (IntPoint{24, 20}));
  win_.RestoreView(30, {0, 0});
  sheet_->IdleAll();
  EXPECT_EQ(pane->PlotSize(), (IntPoint{432, 360}));
  // What is stored is the pane size in units, not the pixels.
  SheetObjectImage record{};
  std::string text;
  box->SaveRecord(record, text);
  EXPECT_EQ(text, "120,100,1,0");
}

TEST_F(GraphBoxTest, EveryFamilyDrawsItsFirstGraph) {
  // One part of each kind with a model dialog, each shown by its own box;
  // the pane's title is the first graph of the kind's list.
  const PartKind kinds[] = {kKindOpAmp, kKindOpAmpSupply, kKindDiode, kKindZener,
                            kKindLed,   kKindNpn,         kKindPnp,   kKindNJfet,
                            kKindPJfet, kKindNMos,        kKindPMos,  kKindNMosBackGate};
  int x = 100;
  for (const PartKind kind : kinds) {
    ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kind, x, 400}), kRegisterDone);
    x += 100;
  }
  for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i) {
    SCOPED_TRACE(kinds[i]);
    Graph* box = Make<Graph>(kKindGraph, {20, 20});
    SheetObjectRecord r;
    r.rect = {20, 20, 140, 120};
    box->LoadRecord(r.ToImage(), "120,100," + std::to_string(i) + ",0");
    box->Relayout();
    ASSERT_TRUE(box->HasPart());
    ASSERT_NE(box->GraphWindow(), nullptr);
    ASSERT_NE(box->GraphWindow()->Pane(), nullptr);
    const GraphPaneCore& pane = box->GraphWindow()->Pane()->Pane();
    EXPECT_EQ(pane.Record().id, kGraphIdBase);
    EXPECT_FALSE(pane.Title().empty());
    bool drawn = false;
    for (const auto& curve : pane.Curves()) {
      for (const double v : curve) drawn = drawn || v != kNoPoint;
    }
    EXPECT_TRUE(drawn);
    box->DestroyAndDelete();
  }
}

TEST_F(GraphBoxTest, TheBoxEmptiesWhenItsPartGoes) {
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindDiode, 300, 300}),
            kRegisterDone);
  Graph* box = Make<Graph>(kKindGraph, {20, 20});
  box->Relayout();
  ASSERT_TRUE(box->HasPart());
  EXPECT_EQ(box->GetPartLabel(), "D1");
  // A change of another part leaves it; the rebuild finds the diode again.
  win_.NotifyGraphs(-1);
  EXPECT_TRUE(box->HasPart());
  // The diode goes (a stand-in for the deletion): the next rebuild empties
  // the box.
  win_.Model().Parts[0].kind = kKindResistor;
  win_.NotifyGraphs(-1);
  QApplication::processEvents();
  EXPECT_FALSE(box->HasPart());
  EXPECT_EQ(box->GraphWindow(), nullptr);
  EXPECT_EQ(box->ModelDialog(), nullptr);
  EXPECT_EQ(box->Fields().part_index, -1);
  EXPECT_EQ(box->Fields().graph_index, -1);
  EXPECT_EQ(box->size(), QSize(120, 100));
}

// Deleting the shown part by the Del key empties the box; Undo brings the
// part back and the box shows it again at once, Redo empties it again.
TEST_F(GraphBoxTest, UndoOfThePartsDeletionBringsTheGraphBack) {
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindNpn, 400, 300}),
            kRegisterDone);
  win_.SetUserFolder(folder_);  // where the deleted part is kept
  Graph* box = Make<Graph>(kKindGraph, {20, 20});
  box->Relayout();
  win_.BuildNetlist(1);  // the step the undo goes back to
  ASSERT_TRUE(box->HasPart());
  const QRect area(box->mapTo(&win_, QPoint(0, 0)), box->size());
  ASSERT_GT(CurvePixels(Grab("graph_before_delete.png"), area), 0);

  win_.Editing().RubberBand = {300, 200, 500, 400};  // Q1 alone
  ASSERT_TRUE(win_.Editing().SelectRubberBand());
  QTest::keyClick(&win_, Qt::Key_Delete);
  ASSERT_EQ(win_.Model().PartCount, 0);
  EXPECT_FALSE(box->HasPart());
  EXPECT_EQ(CurvePixels(Grab("graph_deleted.png"), area), 0);

  win_.EvCommand(kCmUndo);
  ASSERT_EQ(win_.Model().PartCount, 1);
  ASSERT_TRUE(box->HasPart());
  EXPECT_EQ(box->GetPartLabel(), "Q1");
  EXPECT_EQ(box->Fields().part_index, 0);
  EXPECT_EQ(box->Fields().graph_index, 0);
  EXPECT_GT(CurvePixels(Grab("graph_undone.png"), area), 0);

  win_.EvCommand(kCmRedo);
  EXPECT_EQ(win_.Model().PartCount, 0);
  EXPECT_FALSE(box->HasPart());
  EXPECT_EQ(CurvePixels(Grab("graph_redone.png"), area), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(GraphBoxTest, AChangedModelIsDrawnAgain) {
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindNpn, 300, 300}),
            kRegisterDone);
  Graph* box = Make<Graph>(kKindGraph, {20, 20});
  box->Relayout();
  ASSERT_NE(box->GraphWindow(), nullptr);
  // The output curves step the base current so that the top curve ends
  // near 0.1 A: twice the gain, half the steps.
  const auto top_base_current = [&] {
    return box->GraphWindow()->Pane()->Pane().Record().param_axis.max;
  };
  const double before = top_base_current();
  ASSERT_GT(before, 0.0);
  // The part-model dialog doubles the gain and tells the graphs of part 0.
  win_.Model().TransistorParams[0][TransistorParam::BF] *= 2;
  win_.NotifyGraphs(1);  // another part: nothing
  EXPECT_EQ(top_base_current(), before);
  win_.NotifyGraphs(0);
  EXPECT_DOUBLE_EQ(top_base_current(), before / 2);

  // A new sheet colour is the pane's background.
  EXPECT_EQ(box->GraphWindow()->Background(), 0xFFFFFFu);
  win_.ChangeBackColor(0xC0FFE0);
  EXPECT_EQ(box->GraphWindow()->Background(), 0xC0FFE0u);
}

TEST_F(GraphBoxTest, PicturesOfAGraphBox) {
  ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindNpn, 400, 300}),
            kRegisterDone);
  Graph* box = Make<Graph>(kKindGraph, {20, 20});
  box->Relayout();
  ASSERT_NE(box->GraphWindow(), nullptr);
  for (const int zoom : {10, 20}) {
    SCOPED_TRACE(zoom);
    win_.RestoreView(zoom, {0, 0});
    const QImage image = Grab("graph_zoom" + std::to_string(zoom) + ".png");
    const QRect area(box->mapTo(&win_, QPoint(0, 0)), box->size());
    EXPECT_GT(CurvePixels(image, area), 20 * zoom / 10);
  }
  // Selected, the box is a white area in its frame; the curves come back
  // when it is let go.
  box->Select();
  win_.Editing().SelObjects.push_back({box, box->SheetRect()});
  EXPECT_FALSE(box->GraphWindow()->isVisible());
  QImage selected = Grab("graph_selected.png");
  const QRect area(box->mapTo(&win_, QPoint(0, 0)), box->size());
  EXPECT_EQ(CurvePixels(selected, area), 0);
  EXPECT_EQ(selected.pixelColor(area.left(), area.center().y()), QColor(255, 160, 0));
  win_.Editing().SelObjects.clear();
  box->Deselect();
  EXPECT_TRUE(box->GraphWindow()->isVisible());
  EXPECT_GT(CurvePixels(Grab("graph_deselected.png"), area), 0);

  // The printed picture draws the pane where the box stands, at its own
  // zoom (20 here, the window's 10); the window's pane stays as it was.
  win_.RestoreView(10, {0, 0});
  sheet_->IdleAll();
  const IntPoint screen_plot = box->GraphWindow()->PlotSize();
  const QImage print = win_.RenderSheet({0, 0, 320, 240}, 20, PaintMode::kPrint, false);
  EXPECT_TRUE(print.save(QString::fromStdString((folder_ / "graph_print.png").string())));
  EXPECT_GT(CurvePixels(print, QRect(30, 30, 300, 250)), 40);
  // Nothing of it right of the pane.
  EXPECT_EQ(CurvePixels(print, QRect(380, 0, print.width() - 380, print.height())), 0);
  EXPECT_EQ(box->GraphWindow()->PlotSize(), screen_plot);
}

}  // namespace
}  // namespace zb
