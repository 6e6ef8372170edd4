// Renders every part kind and variant of both shipped symbol files, the
// special symbols and the pin decorations into labelled contact sheets
// (PNG files under the build folder) for a person to look at, and checks that
// each drawing put ink on its cell.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/message_box_recorder.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"
#include "schematic/ui/symbol_painter.h"

namespace zb {
namespace {

// Defaults give zoom 20 with 150 x 190 pixel cells in 12 columns; the details sheet passes {40,
// 260, 280, 7}.
struct SheetLayout {
  int zoom = 20;
  int cell_w = 150;
  int cell_h = 190;
  int columns = 12;
};

// A part cell when special is negative; otherwise special picks a main symbol (below 100), a pin
// decoration (100 + index) or the link mark (200), drawn in the forced variant.
struct Cell {
  std::string label;
  PartRecord part;
  int special = -1;  // main index of a special symbol, 100 + decoration, 200 link mark
  int variant = 0;
};

// Zero-fills first and copies at most size - 1 characters, so the field always ends in a NUL and
// longer texts are cut.
void SetText(std::array<char, kRecordTextSize>& field, const char* text) {
  field.fill(0);
  std::strncpy(field.data(), text, field.size() - 1);
}

// Value texts that show the parts' states: a step part, wiper positions,
// inverted pins.
void PrepareValue(PartRecord& part) {
  switch (part.kind) {
    case 45:
      SetText(part.value_text, "0 1");
      break;
    case 55:
      SetText(part.value_text, "10k 10");
      break;
    case 39:
    case 46:
    case 47:
      SetText(part.value_text, "4");  // inverted output: NAND, NOR, ExNOR
      break;
    case 48:
    case 66:
      SetText(part.value_text, "0");
      break;
    default:
      SetText(part.value_text, "1");
      break;
  }
}

// Counts only pixels exactly black, bounds included; the grey frame, light blue terminal circles
// and dark blue labels never count as ink.
int CountInk(const QImage& image, QRect cell) {
  int ink = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (image.pixelColor(x, y) == Qt::black) ++ink;
    }
  }
  return ink;
}

// Draws the cells; returns the cells that stayed empty.
std::vector<std::string> RenderSheet(const SymbolStore& symbols, const std::vector<Cell>& cells,
                                     const std::string& title, const std::filesystem::path& file,
                                     SheetLayout layout = {}) {
  const int kZoom = layout.zoom, kCellW = layout.cell_w, kCellH = layout.cell_h,
            kColumns = layout.columns;
  // Rows round up: 25 cells in 12 columns give 3 rows, and 30 extra pixels hold the title strip.
  const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
  QImage image(kColumns * kCellW, rows * kCellH + 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(6, 20, QString::fromStdString(title));
  std::vector<std::string> blank;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const QRect cell(col * kCellW, 30 + row * kCellH, kCellW, kCellH);
    painter.setPen(QColor(220, 220, 220));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    // The reference point sits at the cell centre, in sheet units at zoom 10.
    const int cx = (cell.center().x() * 10) / kZoom, cy = ((cell.center().y() - 8) * 10) / kZoom;
    PartRecord part = c.part;
    part.x = cx;
    part.y = cy;
    // Only real parts get terminal circles, drawn before the symbol so the black strokes lie on
    // top.
    if (c.special < 0) {
      painter.setPen(QColor(150, 200, 255));
      TerminalList t;
      PartTerminals(symbols, part, t);
      for (int k = 0; k < t.count; ++k) {
        const auto& p = t.points[static_cast<std::size_t>(k)];
        painter.drawEllipse(QPoint(ZoomCoordinate(0, p.x, kZoom), ZoomCoordinate(0, p.y, kZoom)), 4,
                            4);
      }
    }
    QPen pen(Qt::black);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // For parts the cell's variant is forced through PaintPartSymbol; special symbols go straight
    // to PaintSymbolVariant, the decoration index being special - 100 and the link mark always
    // variant 0.
    if (c.special < 0) {
      PartDrawState state;
      state.forced_variant = c.variant;
      PaintPartSymbol(painter, symbols, part, state, kZoom);
    } else if (c.special < 100) {
      PaintSymbolVariant(painter, symbols.main[static_cast<std::size_t>(c.special)], c.variant, cx,
                         cy, kZoom);
    } else if (c.special < 200) {
      PaintSymbolVariant(painter, symbols.decorations[static_cast<std::size_t>(c.special - 100)],
                         c.variant, cx, cy, kZoom);
    } else {
      PaintSymbolVariant(painter, symbols.link_mark, 0, cx, cy, kZoom);
    }
    painter.setPen(QColor(0, 0, 160));
    painter.drawText(cell.adjusted(4, 0, -4, -4), Qt::AlignBottom | Qt::AlignLeft,
                     QString::fromStdString(c.label));
    // The painter is closed so the pixels read are complete; begin resets its settings, so the
    // font is set again afterwards.
    painter.end();
    // The 1 pixel frame and the bottom 18 pixels, where the label sits, are left out; fewer than
    // 10 black pixels marks the cell blank by its label.
    const int ink = CountInk(image, cell.adjusted(1, 1, -1, -18));
    painter.begin(&image);
    painter.setFont(font);
    if (ink < 10) blank.push_back(c.label);
  }
  painter.end();
  // A failed save is reported with the path, but the blank list is still returned.
  EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << file;
  return blank;
}

std::vector<Cell> KindCells(const SymbolStore& symbols) {
  std::vector<Cell> cells;
  // A kind with no symbol, or with zero variants, still gets one v0 cell, so a missing drawing
  // shows up as a blank cell.
  for (int kind = 30; kind <= 99; ++kind) {
    const SymbolRecord* s = symbols.PartSymbol(kind);
    const int variants = s ? s->variant_count : 0;
    for (int v = 0; v < std::max(variants, 1); ++v) {
      Cell c;
      c.label = std::to_string(kind) + " v" + std::to_string(v);
      c.part.kind = kind;
      c.part.variant = v;
      PrepareValue(c.part);
      c.variant = v;
      cells.push_back(c);
    }
  }
  const char* special_names[] = {"junction", "open mark", "tester probe", "scope probe",
                                 "analyser probe"};
  // Special symbols lie in main from kSymbolJunction on; special_names has five labels, so it
  // covers kSymbolSpecialCount only while that count is at most five.
  for (int i = 0; i < kSymbolSpecialCount; ++i) {
    const auto& s = symbols.main[static_cast<std::size_t>(kSymbolJunction + i)];
    for (int v = 0; v < std::max(s.variant_count, 1); ++v) {
      Cell c;
      c.label = std::string(special_names[i]) + " v" + std::to_string(v);
      c.special = kSymbolJunction + i;
      c.variant = v;
      cells.push_back(c);
    }
  }
  for (int d = 0; d < kPinDecorationCount; ++d) {
    // Each pin decoration is drawn in two variants, as special 100 + d.
    for (int v = 0; v < 2; ++v) {
      Cell c;
      c.label = "pin deco " + std::to_string(d) + " v" + std::to_string(v);
      c.special = 100 + d;
      c.variant = v;
      cells.push_back(c);
    }
  }
  Cell link;
  link.label = "link mark";
  link.special = 200;
  cells.push_back(link);
  return cells;
}

// Every kind's first variant turned and mirrored, to check that glyphs stay
// upright and pins follow.
std::vector<Cell> TurnCells() {
  std::vector<Cell> cells;
  const int kinds[] = {30, 31, 33, 34, 36, 37, 38, 40, 41, 43, 45, 46,
                       48, 51, 53, 55, 56, 58, 61, 63, 66, 90, 92};
  for (int kind : kinds) {
    // Six cells per kind: t 0-3 give rotations r0-r3, t 4 and 5 give rotations 0 and 1 mirrored;
    // for kind 38 the t 5 cell also sets the second flip bit, labelled "38 r1 m+s".
    for (int t = 0; t < 6; ++t) {
      Cell c;
      c.part.kind = kind;
      PrepareValue(c.part);
      const int rot = t < 4 ? t : t - 4;
      c.part.SetRotation(rot);
      std::string label = std::to_string(kind) + " r" + std::to_string(rot);
      if (t >= 4) {
        c.part.attribute |= PartRecord::kMirrorBit;
        label += " m";
        if (kind == 38 && t == 5) {
          c.part.attribute |= PartRecord::kSecondFlipBit;
          label += "+s";
        }
      }
      c.label = label;
      cells.push_back(c);
    }
  }
  return cells;
}

// Parts worth a closer look, at a larger zoom.
std::vector<Cell> DetailCells() {
  // Pairs of kind and variant; the variant is set both on the part and as the forced drawing
  // variant.
  const std::pair<int, int> picks[] = {
      {66, 0}, {66, 1}, {66, 2}, {66, 3}, {66, 4}, {48, 1}, {48, 2}, {46, 0}, {47, 1}, {39, 0},
      {36, 0}, {37, 0}, {43, 0}, {51, 0}, {54, 1}, {45, 0}, {45, 1}, {55, 5}, {40, 1}, {41, 1},
      {90, 0}, {92, 0}, {56, 3}, {63, 3}, {58, 1}, {30, 0}, {38, 0}, {49, 0}};
  std::vector<Cell> cells;
  for (auto [kind, v] : picks) {
    Cell c;
    c.label = std::to_string(kind) + " v" + std::to_string(v);
    c.part.kind = kind;
    c.part.variant = v;
    PrepareValue(c.part);
    c.variant = v;
    cells.push_back(c);
  }
  return cells;
}

TEST(SymbolContactSheetTest, RendersEveryKindAndVariantOfBothFiles) {
  platform::MessageBoxRecorder boxes;
  const std::filesystem::path out_dir = std::filesystem::path(ZB_BUILD_DIR) / "symbol_sheets";
  std::filesystem::create_directories(out_dir);
  // Both symbol files are read from the data folder, the flag choosing the JIS one; each yields
  // three sheets, named after the file, under symbol_sheets.
  for (bool jis : {false, true}) {
    SCOPED_TRACE(jis ? "JIS set" : "standard set");
    SymbolStore symbols;
    ASSERT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, jis));
    const std::string set = jis ? "symbolJ" : "symbol";
    const auto blank = RenderSheet(symbols, KindCells(symbols),
                                   set + ".txt: every kind and variant (blue circles: terminals)",
                                   out_dir / (set + "_kinds.png"));
    // On failure the message gives the count of blank cells and the first one's label.
    EXPECT_TRUE(blank.empty()) << "no ink in " << blank.size() << " cells, first "
                               << (blank.empty() ? "" : blank.front());
    const auto blank_turns =
        RenderSheet(symbols, TurnCells(), set + ".txt: quarter turns r0-r3 and mirror m",
                    out_dir / (set + "_turns.png"));
    EXPECT_TRUE(blank_turns.empty());
    // Zoom 40 against the base of 10 is the 400 % in the title, with larger cells in 7 columns.
    const auto blank_details = RenderSheet(symbols, DetailCells(), set + ".txt: details at 400 %",
                                           out_dir / (set + "_details.png"), {40, 260, 280, 7});
    EXPECT_TRUE(blank_details.empty());
  }
  // Reading and drawing both sets must raise no message box.
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zb
