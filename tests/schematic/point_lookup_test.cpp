// The 5-unit rounding, wire ends and item ends at a point, and the fixed
// message boxes.
#include "schematic/point_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/message_box_recorder.h"
#include "schematic/fixed_messages.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

// Each coordinate rounds to the nearest multiple of 5, independently: 12 to 10, 13 to 15, 17 to
// 15, 3 to 5. The second coordinate (v + 5) lands on snapped + 5.
TEST(PointLookupTest, SnapToFive) {
  struct Case {
    int v;
    int snapped;
  };
  const Case cases[] = {{12, 10}, {13, 15}, {17, 15}, {0, 0}, {2, 0}, {3, 5}, {10200, 10200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(SnapToFive({c.v, c.v + 5}), (SheetPoint{c.snapped, c.snapped + 5}));
  }
}

TEST(PointLookupTest, WireEndAtSkipsDrawnLines) {
  const std::vector<WireRecord> wires = {
      {0, 0, 100, 0, kNetDrawnLine, 0},  // a drawn line, never a conductor
      {0, 0, 0, 100, 3, 0},
      {50, 100, 0, 100, 4, 0},  // ends as stored, not ordered
  };
  int index = -5;
  // Wire 0 is a drawn line, so (0, 0) matches wire 1's start. The result is the end number (0
  // start, 1 end), and index receives the wire.
  EXPECT_EQ(WireEndAt(wires, 0, 0, index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(WireEndAt(wires, 0, 100, index), 1);
  EXPECT_EQ(index, 1);  // the first wire with an end there
  EXPECT_EQ(WireEndAt(wires, 50, 100, index), 0);
  EXPECT_EQ(index, 2);
  index = -5;
  // Only the drawn line ends at (100, 0). The result is -1 and index keeps its previous value.
  EXPECT_EQ(WireEndAt(wires, 100, 0, index), -1);
  EXPECT_EQ(index, -5);
}

// ItemEndAt takes a kind (1 junction, 2 wire, 3 part terminal) and an index. It returns the
// matching end or terminal number, or -1 for another point, an index out of range, a negative
// index or an unknown kind.
TEST(PointLookupTest, ItemEndAtByKind) {
  platform::MessageBoxRecorder boxes;
  SymbolStore symbols;
  ASSERT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, false));
  SymbolPartGeometry geometry(symbols);
  std::vector<PartRecord> parts(1);
  parts[0].kind = kKindResistor;
  parts[0].x = 100;
  parts[0].y = 100;
  parts[0].SetRotation(1);  // terminals (100, 120) and (100, 80)
  const std::vector<WireRecord> wires = {{10, 20, 30, 20, 1, 0}};
  const std::vector<JunctionRecord> junctions = {{5, 5}};
  const ItemTables t{parts, wires, junctions, &geometry};
  struct Case {
    const char* name;
    int x;
    int y;
    int kind;
    int index;
    int expected;
  };
  const Case cases[] = {
      {"junction there", 5, 5, 1, 0, 0},
      {"junction elsewhere", 5, 6, 1, 0, -1},
      {"junction index outside", 5, 5, 1, 1, -1},
      {"wire start", 10, 20, 2, 0, 0},
      {"wire end", 30, 20, 2, 0, 1},
      {"wire middle", 20, 20, 2, 0, -1},
      {"first terminal", 100, 120, 3, 0, 0},
      {"second terminal", 100, 80, 3, 0, 1},
      {"not a terminal", 120, 100, 3, 0, -1},
      {"part index outside", 100, 120, 3, 1, -1},
      {"negative index", 5, 5, 1, -1, -1},
      {"unknown kind", 5, 5, 4, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ItemEndAt(t, c.x, c.y, c.kind, c.index), c.expected);
  }
  // With no geometry a part's terminals cannot be found, so even a real terminal point gives -1.
  EXPECT_EQ(ItemEndAt({parts, wires, junctions, nullptr}, 100, 120, 3, 0), -1);
}

TEST(FixedMessagesTest, TextsCaptionsAndButtons) {
  // The recorder keeps every box shown, in order, and gives a queued answer to the next box that
  // asks.
  platform::MessageBoxRecorder boxes;
  ShowTextLimitMessage(nullptr);
  // The cancel answer is queued before the OK/Cancel box, so AskPageMoveBlocked must return it.
  // The other two boxes show only OK or need no answer.
  boxes.Answer(platform::kIdCancel);
  EXPECT_EQ(AskPageMoveBlocked(nullptr), platform::kIdCancel);
  ShowPageMoveBlocked(nullptr);
  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "テキストの使用個数を越えてしまいました。\n\n不要なテキストを削除したり、"
            "近くにあるテキストを一つにするなどして下さい。");
  EXPECT_EQ(boxes.boxes()[0].caption, "テキストの使用制限ダイアログ");
  EXPECT_EQ(boxes.boxes()[0].flags & platform::kMbButtonMask, platform::kMbOk);
  EXPECT_EQ(boxes.boxes()[1].flags & platform::kMbButtonMask, platform::kMbOkCancel);
  EXPECT_EQ(boxes.boxes()[1].caption, "ページ移動禁止メッセージ");
  EXPECT_NE(boxes.boxes()[1].text.find("キャンセルを選択すれば"), std::string::npos);
  EXPECT_EQ(boxes.boxes()[2].caption, "ページ移動禁止メッセージ");
  EXPECT_EQ(boxes.boxes()[2].text,
            "このページにある四角い枠の中（解答欄）に正しい答えを記入してください。\n"
            "半角数字で入力してください。正解になるまでこの操作は禁止されています。");
}

}  // namespace
}  // namespace zb
