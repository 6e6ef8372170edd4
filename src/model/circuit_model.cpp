/*
 * Builds the circuit model by sizing and constructing the plain tables, then taking five global
 * blocks in a fixed order. Each block holds several tables: a BlockLayout pass without a base sums
 * their aligned sizes, the block is taken, and a second pass with the locked pointer constructs
 * the tables and hands back their spans. If a block fails, its spans stay empty. SelectArraySet
 * then points the current-set spans at the primary or second tables, and the destructor frees the
 * blocks.
 */
#include "model/circuit_model.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "common/standard_messages.h"

namespace zb {

namespace {

// Lays typed tables out one after another inside one global block. The first
// pass (no base) only sums the size; the second constructs the tables in the
// block. Every table type is trivially destructible, so freeing the block is
// all the clean-up there is.
class BlockLayout {
 public:
  // A null base is the measuring pass; only offsets are summed.
  explicit BlockLayout(void* base = nullptr) : base_(static_cast<std::byte*>(base)) {}

  template <class T>
  std::span<T> Add(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T>);
    // Rounds up to the type's alignment; for example, offset 5 with alignof 4 gives (5+3)/4*4 = 8.
    offset_ = (offset_ + alignof(T) - 1) / alignof(T) * alignof(T);
    T* first = nullptr;
    if (base_) {
      first = reinterpret_cast<T*>(base_ + offset_);
      // Value construction zero-fills trivial records before first use.
      std::uninitialized_value_construct_n(first, count);
    }
    offset_ += sizeof(T) * count;
    // The measuring pass returns empty spans, so a failed block leaves its fields empty.
    return base_ ? std::span<T>(first, count) : std::span<T>();
  }

  std::size_t size() const { return offset_; }

 private:
  std::byte* base_;
  std::size_t offset_ = 0;
};

}  // namespace

CircuitModel::CircuitModel(ModelHost& host)
    : NetlistLinePart(kNetlistLines),
      NetTableA(kNetWorkTableA),
      NetTableB(kNetWorkTableB),
      SelectedParts(kPartSlots),
      SelectedWires(kWireSlots),
      SelectedJunctions(kJunctionSlots),
      FilterDefaults(FilterCoefRecord::NewFilter()),
      PartWork(kPartWorkBytes),
      PointWork(kPointWorkBytes),
      LinkWork(kLinkWorkBytes),
      host_(host) {
  // The blocks are taken in this order; a failure is reported and the rest
  // are still tried, as the program ends before the model is used.
  AllocateSheetObjects();
  AllocateParameters();
  AllocateNetlistLines();
  AllocateModel();
  AllocateNetWork();
  PartsNum.ClearAll();
  // This is forced because CircuitChanged starts at 1, and an unforced call would refuse and leave
  // Parts and Wires empty.
  SelectArraySet(true, true);
}

CircuitModel::~CircuitModel() {
  for (platform::GlobalHandle& block : blocks_) {
    platform::GlobalFree(block);
    block = nullptr;
  }
}

bool CircuitModel::IsComplete() const {
  // Any null handle, such as from a failed model block, makes the model incomplete.
  return std::all_of(blocks_.begin(), blocks_.end(), [](auto block) { return block != nullptr; });
}

platform::GlobalHandle CircuitModel::TakeBlock(std::size_t bytes, std::string_view code) {
  platform::GlobalHandle block = platform::GlobalAlloc(bytes, code);
  // The null handle is still returned, so each Allocate method skips its placing pass.
  if (!block) ShowOutOfMemoryAndQuit(host_.OwnerWindow(), code);
  return block;
}

void CircuitModel::AllocateSheetObjects() {
  // The same lambda runs both passes, so the types, counts and order match; a table added in only
  // one pass would shift every later table out of the measured size.
  auto lay = [this](BlockLayout& b) {
    SheetObjectRecords = b.Add<SheetObjectImage>(kSheetObjectSlots);
    SheetObjectTexts = b.Add<SheetObjectText>(kSheetObjectSlots);
  };
  BlockLayout measure;
  lay(measure);
  blocks_[0] = TakeBlock(measure.size(), kMemSheetObjects);
  if (!blocks_[0]) return;
  BlockLayout place(platform::GlobalLock(blocks_[0]));
  lay(place);
}

void CircuitModel::AllocateParameters() {
  auto lay = [this](BlockLayout& b) {
    for (int i = 0; i < kPartsLibraryTables; ++i) {
      // Each library table has its own byte length, taken from kPartsLibraryTableBytes.
      PartsLibraryTables[i] = b.Add<std::uint8_t>(kPartsLibraryTableBytes[i]);
    }
    LogicParams = b.Add<LogicParamRecord>(kParamRecordsPerTable);
    TransformerParams = b.Add<TransformerParamRecord>(kParamRecordsPerTable);
    DiodeParams = b.Add<DiodeParamRecord>(kParamRecordsPerTable);
    TransistorParams = b.Add<TransistorParamRecord>(kParamRecordsPerTable);
    MosfetParams = b.Add<MosfetParamRecord>(kParamRecordsPerTable);
    JfetParams = b.Add<JfetParamRecord>(kParamRecordsPerTable);
    OpAmpParams = b.Add<OpAmpParamRecord>(kParamRecordsPerTable);
  };
  BlockLayout measure;
  lay(measure);
  blocks_[1] = TakeBlock(measure.size(), kMemParameters);
  if (!blocks_[1]) return;
  BlockLayout place(platform::GlobalLock(blocks_[1]));
  lay(place);
}

void CircuitModel::AllocateNetlistLines() {
  BlockLayout measure;
  // This holds a single table, so both passes are written out directly instead of through a
  // lambda.
  measure.Add<NetlistLine>(kNetlistLines);
  blocks_[2] = TakeBlock(measure.size(), kMemNetlistLines);
  if (!blocks_[2]) return;
  BlockLayout place(platform::GlobalLock(blocks_[2]));
  NetlistLines = place.Add<NetlistLine>(kNetlistLines);
}

void CircuitModel::AllocateModel() {
  auto lay = [this](BlockLayout& b) {
    DelayRecords = b.Add<DelayParamRecord>(kDelayRecords);
    PartsPrimary = b.Add<PartRecord>(kPartSlots);
    PartsSecond = b.Add<PartRecord>(kPartSlots);
    WiresPrimary = b.Add<WireRecord>(kWireSlots);
    WiresSecond = b.Add<WireRecord>(kWireSlots);
    Junctions = b.Add<JunctionRecord>(kJunctionSlots);
    PartCopy = b.Add<PartRecord>(kPartSlots);
    WireCopy = b.Add<WireRecord>(kWireSlots);
    JunctionCopy = b.Add<JunctionRecord>(kJunctionSlots);
  };
  BlockLayout measure;
  lay(measure);
  blocks_[3] = TakeBlock(measure.size(), kMemModel);
  if (!blocks_[3]) return;
  BlockLayout place(platform::GlobalLock(blocks_[3]));
  lay(place);
}

void CircuitModel::AllocateNetWork() {
  BlockLayout measure;
  measure.Add<std::int32_t>(kNetWorkArraySize);
  measure.Add<std::int32_t>(kNetWorkArraySize);
  blocks_[4] = TakeBlock(measure.size(), kMemNetWork);
  if (!blocks_[4]) return;
  BlockLayout place(platform::GlobalLock(blocks_[4]));
  NetWork1 = place.Add<std::int32_t>(kNetWorkArraySize);
  NetWork2 = place.Add<std::int32_t>(kNetWorkArraySize);
  // End marks the net operations rely on.
  NetWork1[kNetWorkArraySize - 2] = 4998;
  NetWork1[kNetWorkArraySize - 1] = 4999;
}

bool CircuitModel::SelectArraySet(bool primary, bool force) {
  // Without force, it refuses whenever CircuitChanged is non-zero and leaves every span unchanged.
  if (!force && CircuitChanged) return false;
  primary_selected_ = primary;
  Parts = primary ? PartsPrimary : PartsSecond;
  Wires = primary ? WiresPrimary : WiresSecond;
  // The array is wrapped explicitly so both arms of the conditional are the same span type.
  ScopeProbes = primary ? std::span<ProbeSlot>(ScopeProbesPrimary) : ScopeProbesSecond;
  AnalyzerProbes = primary ? std::span<ProbeSlot>(AnalyzerProbesPrimary) : AnalyzerProbesSecond;
  TesterProbes = primary ? std::span<ProbeSlot>(TesterProbesPrimary) : TesterProbesSecond;
  return true;
}

}  // namespace zb
