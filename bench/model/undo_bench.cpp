// The undo checkpoint every edit ends with, on a circuit at the model's
// limits: 500 parts (8 generators, 5 filters of 4098 points, 160 parts with
// parameter records), 1000 wires, 400 junctions and 460 sheet objects with
// 1000-byte texts. Once with nothing changed, once after one moved part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cir_if_mng.h"
#include "model/circuit_model.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "model/stored_records.h"
#include "schematic/block_transfer.h"

namespace zb {
namespace {

// Any message is answered with 1 at once, without showing anything, and generator lines come from
// this host's own GeneratorLines.
class BenchHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  int ShowMessage(std::string_view, std::string_view, unsigned) override { return 1; }
  GeneratorLines* SourceLines() override { return &lines_; }

 private:
  GeneratorLines lines_;
};

// Each object carries a 1000-character text. SaveRecord zeroes the record and writes only the four
// edges of the rectangle. LoadRecord takes back only the text, so the rectangle comes back only
// through SetSheetRect.
class TextObject : public SheetObject {
 public:
  TextObject(std::int32_t id, IntRect rect) : id_(id), rect_(rect), text_(1000, 'x') {}
  std::int32_t WindowId() const override { return kKindTextBox; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return true; }
  IntRect SheetRect() const override { return rect_; }
  bool SelectableFlag() const override { return true; }
  // Does nothing, because the objects belong to the window's unique_ptrs.
  void DestroyAndDelete() override {}
  std::int32_t Identifier() const override { return id_; }
  void SetIdentifier(std::int32_t id) override { id_ = id; }
  void SaveRecord(SheetObjectImage& record, std::string& text) override {
    record.fill(0);
    SetI32(record, record_offset::kSheetLeft, rect_.left);
    SetI32(record, record_offset::kSheetTop, rect_.top);
    SetI32(record, record_offset::kSheetRight, rect_.right);
    SetI32(record, record_offset::kSheetBottom, rect_.bottom);
    text = text_;
  }
  void LoadRecord(const SheetObjectImage&, std::string_view text) override { text_ = text; }
  void SetSheetRect(const IntRect& rect) override { rect_ = rect; }

 private:
  std::int32_t id_;
  IntRect rect_;
  std::string text_;
};

class BenchWindow : public BlockTransferHost, public UndoHost {
 public:
  // The window holds a reference to a pointer that is still null while it is built. SerializeBlock
  // and PasteBlock dereference it, so they may run only after Workbench has set transfer_ptr.
  explicit BenchWindow(BlockTransfer*& transfer) : transfer_(transfer) {
    // kSheetObjectSlots objects lie in rows of 40, each 50 wide and ending at y = 7012. Object 41
    // spans left 20, top 6980, right 70.
    for (int i = 0; i < kSheetObjectSlots; ++i) {
      objects_.push_back(std::make_unique<TextObject>(
          i, IntRect{20 * (i % 40), 7000 - 20 * (i / 40), 20 * (i % 40) + 50, 7012}));
    }
  }
  IntPoint SnappedMousePoint() const override { return {}; }
  std::vector<SheetObject*> CollectSheetObjects() override {
    std::vector<SheetObject*> out;
    for (const auto& o : objects_) out.push_back(o.get());
    return out;
  }
  std::size_t SerializeBlock(int mode, std::span<std::uint8_t> area) override {
    const IntPoint origin{};
    return transfer_->SerializeSelectionInto(mode, &origin, false, area);
  }
  bool PasteBlock(std::span<const std::uint8_t> block, int mode) override {
    const IntPoint origin{};
    // The paste is marked as an undo source and uses a zero origin, the same origin SerializeBlock
    // writes with.
    return transfer_->PasteBlock(block, mode, &origin, false, BlockSource::kUndo);
  }

 private:
  BlockTransfer*& transfer_;
  std::vector<std::unique_ptr<TextObject>> objects_;
};

// Parts lie 40 apart in rows of 250, each row 200 lower. The first terminal is on net 1 + count %
// 140 and the second on ground. Part 300 sits at x 2100, y 300, on net 21.
void AddPart(CircuitModel& m, PartKind kind, int number, std::string_view value) {
  PartRecord& p = m.Parts[m.PartCount];
  p = PartRecord{};
  p.kind = kind;
  p.SetDesignatorNumber(number);
  p.x = 100 + 40 * (m.PartCount % 250);
  p.y = 100 + 200 * (m.PartCount / 250);
  p.nets.fill(kNetNoTerminal);
  p.nets[0] = 1 + m.PartCount % 140;
  p.nets[1] = 0;
  SetRecordText(p.value_text, value);
  SetRecordText(p.label_text, "{---}");
  m.PartsNum.CollectUseNum(kind, number);
  ++m.PartCount;
}

void BuildCircuitAtLimits(CircuitModel& m) {
  // Generators come first, then filters, then 40 rounds of diode, NPN, op-amp and NMOS, which
  // gives 160 parts with parameter records. NMOS numbers run 41 to 80, at parameter index 40 to
  // 79.
  for (int g = 1; g <= kMaxGenerators; ++g) AddPart(m, kKindGenerator, g, "sin 0 0 1k 1 0 0 0");
  for (int f = 1; f <= kMaxFilters; ++f) {
    AddPart(m, kKindDigitalFilter, f, "1");
    m.FilterCoefs[f - 1] = FilterCoefRecord::NewFilter();
  }
  for (int n = 1; n <= 40; ++n) {
    AddPart(m, kKindDiode, n, "100m");
    m.DiodeParams[n - 1] = NewDiodeParams(kKindDiode);
    AddPart(m, kKindNpn, n, "180");
    m.TransistorParams[n - 1] = NewTransistorParams(kKindNpn);
    AddPart(m, kKindOpAmp, n, "10k");
    m.OpAmpParams[n - 1] = NewOpAmpParams();
    AddPart(m, kKindNMos, 40 + n, "6m");
    m.MosfetParams[40 + n - 1] = NewMosfetParams(kKindNMos);
  }
  // Resistors fill up to kMaxParts and grounds fill the remaining slots up to kPartSlots.
  for (int n = 1; m.PartCount < kMaxParts; ++n) AddPart(m, kKindResistor, n, "10k");
  for (int n = 1; m.PartCount < kPartSlots; ++n) AddPart(m, kKindGround, n, "0");
  for (int w = 0; w < kMaxWires; ++w) {
    m.Wires[m.WireCount++] = WireRecord{10 * w, 5000, 10 * w + 10, 5000, 1 + w % 140, 0};
  }
  for (int j = 0; j < kMaxJunctions; ++j) m.Junctions[m.JunctionCount++] = {20 * j, 5000};
}

struct Workbench {
  Workbench()
      : window(transfer_ptr), model(host), transfer(model, selection, window), undo(model, window) {
    transfer_ptr = &transfer;
    BuildCircuitAtLimits(model);
    // A baseline snapshot before timing, so the unchanged case has nothing new to record.
    undo.TakeSnapshot();
  }
  BlockTransfer* transfer_ptr = nullptr;
  BenchWindow window;
  BenchHost host;
  CircuitModel model;
  SelectionSet selection;
  BlockTransfer transfer;
  CirIfMng undo;
};

void BM_TakeSnapshotUnchanged(benchmark::State& state) {
  Workbench b;
  int oldest, current, newest;
  for (auto _ : state) b.undo.TakeSnapshot();
  // A nonzero GetPoints result is taken as a step having been made.
  if (b.undo.GetPoints(oldest, current, newest) != 0) state.SkipWithError("a step was made");
}
BENCHMARK(BM_TakeSnapshotUnchanged)->Unit(benchmark::kMillisecond);

void BM_TakeSnapshotAfterOneMovedPart(benchmark::State& state) {
  Workbench b;
  int oldest, current, newest;
  const int before = b.undo.GetPoints(oldest, current, newest);
  for (auto _ : state) {
    // With eight generators and five filters first, part 100 is the NMOS numbered 62. It moves by
    // 10 one way or the other, following the parity of iterations(), so each snapshot sees one
    // change.
    b.model.Parts[100].x += (state.iterations() % 2) ? 10 : -10;
    b.undo.TakeSnapshot();
  }
  // The check passes only if the undo points differ from those before the loop.
  if (b.undo.GetPoints(oldest, current, newest) == before) state.SkipWithError("no step made");
}
BENCHMARK(BM_TakeSnapshotAfterOneMovedPart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb
