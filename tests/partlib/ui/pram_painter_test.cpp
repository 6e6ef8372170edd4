// A dialog's parameter table on a widget, offscreen: the fields sit in the
// painted grid where the plan puts them, computed rows show the dialog's
// results.
#include "partlib/ui/pram_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <filesystem>

#include "../fake_pram_host.h"
#include "common/si_value.h"
#include "common/ui/text_metrics.h"
#include "model/part_kind.h"
#include "partlib/parts_library.h"
#include "partlib/ui/qt_pram_fields.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class TableWidget : public QWidget {
 public:
  const PramMng* table = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (table) PaintPramTable(p, table->PaintPlan());
  }
};

TEST(PramPainter, ADiodeTableInItsDialog) {
  PartsLibrary lib;
  PartsLibraryFolders f;
  f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
  lib.SetFolders(f);
  ASSERT_TRUE(lib.ReadParamTables());

  test::FakeDialog dialog;
  dialog.results = {{"VF1", 0.7301}, {"VF2", 0.8799},  {"IR", 1.2e-9}, {"VR", 101.3},
                    {"C1", 3e-12},   {"C2", 1.34e-12}, {"trr", 4.1e-9}};
  TableWidget w;
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  w.setPalette(pal);
  QtPramFields fields(&w, nullptr);
  // Rows as tall as the table font's kanji need: no character loses its
  // bottom to the row below.
  const PramGeometry g = fields.Geometry();
  const int line = KanjiLineHeight(PramTableFont());
  EXPECT_GE(g.field_height, line);
  EXPECT_GT(g.row_height, g.field_height);
  PramMng table(lib.Sections(), lib.Sections().FindSection("Diod"), {5, 5}, &dialog, g);
  table.CreateFields(fields);
  table.SetSelector(1);
  table.ShowValues();
  ASSERT_TRUE(table.RecomputeRow(-1));
  w.table = &table;
  const IntRect r = table.GetRect();
  w.resize(r.right + 10, r.bottom + 10);

  // The computed field of the first row shows the result in its row's style.
  auto* vf1 = qobject_cast<QLabel*>(fields.FieldWidget(table.FirstFieldOfCell(0, 3)));
  ASSERT_NE(vf1, nullptr);
  EXPECT_EQ(vf1->text().toStdString(), FormatSiValue(0.7301, kKindGenerator, 4));
  EXPECT_EQ(vf1->geometry().top(), 5 + 2 * g.row_height + 1);
  EXPECT_GE(vf1->height(), line);
  EXPECT_GE(table.PaintPlan().text_height, line);

  w.show();
  const QImage image = w.grab().toImage();
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "partlib_renders";
  fs::create_directories(dir);
  ASSERT_TRUE(image.save(QString::fromStdString((dir / "diode_table.png").string())));
  // The last row's line is black, the ones above it grey.
  const int last = r.bottom;
  EXPECT_EQ(image.pixelColor(r.left + 2, last), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(r.left + 2, last - g.row_height), QColor(128, 128, 128));
}

}  // namespace
}  // namespace zb
