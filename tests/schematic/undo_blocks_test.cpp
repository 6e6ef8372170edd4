// The undo history over real selection blocks: parameter data, generator
// lines and filters come back with their parts, the difference is left for
// the repaint, and a circuit too large for the block area is never
// recorded.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "model/cir_if_mng.h"
#include "schematic/block_transfer.h"

namespace zb {
namespace {

using test::BlockBench;

class BenchUndoHost : public UndoHost {
 public:
  explicit BenchUndoHost(BlockBench& bench) : bench_(bench) {}
  std::size_t SerializeBlock(int mode, std::span<std::uint8_t> area) override {
    const IntPoint origin{};
    return bench_.transfer.SerializeSelectionInto(mode, &origin, false, area);
  }
  bool PasteBlock(std::span<const std::uint8_t> block, int mode) override {
    const IntPoint origin{};
    return bench_.transfer.PasteBlock(block, mode, &origin, false, BlockSource::kUndo);
  }

 private:
  BlockBench& bench_;
};

struct UndoBench : BlockBench {
  UndoBench() : undo_host(*this), undo(model, undo_host) {}
  BenchUndoHost undo_host;
  CirIfMng undo;
};

TEST(UndoBlocks, PartDataComesBackAndTheChangedPartIsLeftToRepaint) {
  UndoBench b;
  b.AddPart(kKindResistor, 1, 100, 100);
  b.AddPart(kKindDiode, 1, 200, 100);
  b.AddPart(kKindGenerator, 1, 300, 100, "sin 0 0 1k 1 0 0 0");
  b.AddPart(kKindDigitalFilter, 1, 400, 100);
  b.AddWire(100, 200, 400, 200, 1);
  b.undo.TakeSnapshot();

  // Renumbered nets alone make no step.
  b.model.Parts[0].nets[0] = 7;
  b.undo.TakeSnapshot();
  int oldest, current, newest;
  EXPECT_EQ(b.undo.GetPoints(oldest, current, newest), 0);

  const DiodeParamRecord diode = b.model.DiodeParams[0];
  b.model.DiodeParams[0].values[0] = 2e-14;
  b.host.lines.SetLine(2, 0, "pulse 0 2m 2m 1 0 0 0");
  b.model.FilterCoefs[0].real[10] = 0.5;
  b.AddJunction(250, 200);
  b.undo.TakeSnapshot();
  EXPECT_EQ(b.undo.GetPoints(oldest, current, newest), 1);

  EXPECT_TRUE(b.undo.Undo());
  EXPECT_EQ(b.model.DiodeParams[0], diode);
  EXPECT_EQ(b.host.lines.Line(2, 0), "pulse 0 1m 1m 1 0 0 0");
  EXPECT_EQ(b.model.FilterCoefs[0].real[10], 1.0);
  EXPECT_EQ(b.model.JunctionCount, 0);
  EXPECT_EQ(b.model.GeneratorCount, 1);
  EXPECT_EQ(b.model.FilterCount, 1);
  // The diode whose record differed stays as the difference, with the
  // junction that went; the unchanged parts and the wire left the set.
  ASSERT_EQ(b.model.SelectedPartCount, 1);
  EXPECT_EQ(b.model.PartCopy[0].kind, kKindDiode);
  EXPECT_EQ(b.model.SelectedWireCount, 0);
  EXPECT_EQ(b.model.SelectedJunctionCount, 1);

  EXPECT_TRUE(b.undo.Redo());
  EXPECT_EQ(b.model.DiodeParams[0].values[0], 2e-14);
  EXPECT_EQ(b.model.JunctionCount, 1);
}

TEST(UndoBlocks, PartsSharingANumberMakeNoStepWhenNothingChanged) {
  // Files may hold two parts of one numbering row under one number.
  UndoBench b;
  b.AddPart(kKindResistor, 1, 100, 100);
  b.AddPart(kKindResistor, 1, 200, 100);
  b.undo.TakeSnapshot();
  b.undo.TakeSnapshot();
  int oldest, current, newest;
  EXPECT_EQ(b.undo.GetPoints(oldest, current, newest), 0);
}

TEST(UndoBlocks, CircuitBeyondTheBlockAreaIsNeverRecorded) {
  UndoBench b;
  b.AddPart(kKindResistor, 1, 100, 100);
  b.undo.TakeSnapshot();
  b.model.Parts[0].value_text[0] = '2';
  b.undo.TakeSnapshot();

  // Five filters of 13000 points: 5 x (218 + 313 + 208000) bytes of items.
  for (int f = 1; f <= 5; ++f) {
    b.AddPart(kKindDigitalFilter, f, 100 + 100 * f, 300);
    b.model.FilterCoefs[f - 1] = FilterCoefRecord::NewFilter(13000);
  }
  const auto before = b.transfer.SerializeSelection(kBlockModeItems, nullptr, false);
  ASSERT_GT(before.size(), kUndoBlockArea);
  b.undo.TakeSnapshot();
  b.undo.TakeSnapshot();
  int oldest, current, newest;
  EXPECT_EQ(b.undo.GetPoints(oldest, current, newest), -1);
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.captions[0], kUndoOversizeCaption);
  EXPECT_FALSE(b.undo.Undo());
  EXPECT_EQ(b.transfer.SerializeSelection(kBlockModeItems, nullptr, false), before);
}

}  // namespace
}  // namespace zb
