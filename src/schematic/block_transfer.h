#pragma once
// The schematic window's side of selection blocks: SerializeSelection writes
// the circuit's items or the selection set as a block, PasteBlock rebuilds
// items from one (selection modes: a floating pasted set in the selection
// set; replace modes: the circuit's items, leaving the difference in the
// selection set), ParseBlockHeader takes a single item out of one. Every
// block is decoded and checked in full before anything changes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/int_point.h"
#include "model/circuit_model.h"
#include "model/selection_block.h"
#include "schematic/selection_set.h"
#include "schematic/sheet_object.h"

namespace zb {

// What the block transfer needs of the window around the model.
class BlockTransferHost {
 public:
  virtual ~BlockTransferHost() = default;

  // Header words of blocks written: the circuit's FileKindWord and
  // FunctionCodeWord.
  virtual std::int32_t FileKindWord() const { return kFileKindCircuit; }
  virtual std::uint32_t FunctionCodeWord() const { return 0; }
  // The last mouse point snapped to the placing step (10, or 5 while the
  // fine step is on).
  virtual IntPoint SnappedMousePoint() const = 0;
  virtual int PlacingStep() const { return 10; }
  // The edit tool with a selection, or Ctrl held without Shift: a selection
  // is then written relative to its own centre.
  virtual bool EditSelectionState() const { return false; }
  virtual IntPoint SheetSize() const { return {kSheetWidth, kSheetHeight}; }

  // The sheet objects that have a window (kinds 400, 408-411), in child
  // order, at most 460.
  virtual std::vector<SheetObject*> CollectSheetObjects() { return {}; }
  // A new sheet object of `kind` at (0, -1000) with its window made: a graph
  // box for 411, a text object otherwise. Null when it cannot be made.
  virtual SheetObject* CreateSheetObject(std::int32_t /*kind*/) { return nullptr; }
  // Before a replace: the selected sheet objects are dropped, their frames
  // taken off the screen.
  virtual void DropSelectedObjects() {}
  // After a replace: the objects restacked by kind.
  virtual void RestackSheetObjects() {}
  // Starts the drag of the selection set (mode 2: a pasted set floating
  // under the mouse).
  virtual void BeginSelectionDrag(int /*mode*/) {}
  virtual void TakeFocus() {}
};

// Where a block came from: outside data is reported when refused; the
// undo history's own blocks are not.
enum class BlockSource { kOutside, kUndo };

// The single item ParseBlockHeader finds.
struct BlockItem {
  std::int32_t kind = 0;  // a part kind, 20 wire, 21 junction, a sheet-object kind; 0 none
  PartRecord part;
  std::string signal_file;  // a generator's signal file
  WireRecord wire;
  JunctionRecord junction;
  BlockObject object;
};
inline constexpr std::int32_t kBlockItemWire = 20;
inline constexpr std::int32_t kBlockItemJunction = 21;

// A paste would put a floating set's parameter records over those of
// circuit parts numbered 501-700 (such numbers come from files).
inline constexpr std::string_view kPendingSlotsTakenText =
    "回路に部品番号が501以上の部品があり、そのパラメータを上書きしてしまうため、"
    "貼り付けできません。";

class BlockTransfer {
 public:
  BlockTransfer(CircuitModel& model, SelectionSet& selection, BlockTransferHost& host)
      : model_(model), selection_(selection), host_(host) {}
  BlockTransfer(const BlockTransfer&) = delete;
  BlockTransfer& operator=(const BlockTransfer&) = delete;

  // The block of `mode` relative to `reference` (null: the snapped mouse
  // point; a selection written in the edit-selection state: its centre).
  std::vector<std::uint8_t> SerializeSelection(int mode, const IntPoint* reference,
                                               bool with_header);
  // The same written into `area`; the bytes written, 0 when the block does
  // not fit (then nothing is written).
  std::size_t SerializeSelectionInto(int mode, const IntPoint* reference, bool with_header,
                                     std::span<std::uint8_t> area);
  // The items of `mode` as a block would carry them, relative to `reference`.
  SelectionBlock CollectBlock(int mode, IntPoint reference);
  IntPoint ReferencePoint(int mode, const IntPoint* given) const;

  // Rebuilds items from a block (see the file comment). False when the block
  // was refused: a wrong magic silently, anything else from outside with a
  // message; nothing has changed then.
  bool PasteBlock(std::span<const std::uint8_t> block, int mode, const IntPoint* reference,
                  bool with_header, BlockSource source = BlockSource::kOutside);
  // True when the block (selection layout) holds exactly one item (or none:
  // kind 0). A part comes out numbered 501 with its parameter record in slot
  // 500 (a generator: number 9, line slot 8; a filter: number 6, set 5).
  bool ParseBlockHeader(std::span<const std::uint8_t> block, bool with_header, BlockItem& out,
                        BlockSource source = BlockSource::kOutside);

 private:
  PartTail CollectTail(const PartRecord& part) const;
  bool Decode(std::span<const std::uint8_t> block, int mode, bool with_header, BlockSource source,
              SelectionBlock& out) const;
  bool PendingSlotsTaken(const SelectionBlock& block, BlockSource source) const;
  void StorePendingTail(const PartTail& tail, int index, int generator, int filter);
  void LoadGenerator(const GeneratorTail& tail, int slot);
  void PasteFloating(const SelectionBlock& block, IntPoint reference);
  void ReplaceItems(const SelectionBlock& block, IntPoint reference);
  void ReplaceObjects(const SelectionBlock& block);
  void AddDifferenceObject(SheetObject* object, const IntRect& rect);

  CircuitModel& model_;
  SelectionSet& selection_;
  BlockTransferHost& host_;
  // Where the block being pasted came from: a signal file from outside that
  // does not open is reported, as the circuit reader reports one.
  BlockSource source_ = BlockSource::kOutside;
};

}  // namespace zb
