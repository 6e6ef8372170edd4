/*
 * Provides the test doubles behind BlockBench. FakeSignalFiles keeps slot names in a map, and
 * BlockModelHost records messages, netlist builds and undo snapshots instead of acting on them.
 * FakeWindow owns FakeSheetObjects whose saved record is a rectangle, a marker byte and text.
 * BlockBench builds host, model, selection, window and transfer in that declared order. AddPart,
 * AddWire and AddJunction fill the model's tables directly, and SelectAll copies them into the
 * selection arrays.
 */
#pragma once
// A workbench for the selection-block tests: a circuit model with generator
// lines and signal-file slots, fake sheet objects owned by a fake window, and
// the block transfer between them. Parts go straight into the tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "model/generator_lines.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"
#include "model/stored_records.h"
#include "schematic/block_transfer.h"

namespace zb::test {

class FakeSignalFiles : public SignalFileSlots {
 public:
  void CloseFile(int slot) override { names.erase(slot); }
  // A file named in `missing` does not open: the slot is closed.
  bool OpenSignalFile(std::string_view name, int slot) override {
    // The slot is cleared before the check, so a failed open leaves it empty, not holding its old
    // name.
    names.erase(slot);
    if (missing.count(std::string(name))) return false;
    names[slot] = std::string(name);
    return true;
  }
  // A slot with no open file gives an empty name.
  std::string GetFileName(int slot) const override {
    const auto it = names.find(slot);
    return it == names.end() ? std::string() : it->second;
  }
  std::map<int, std::string> names;
  std::set<std::string> missing;
};

class BlockModelHost : public ModelHost {
 public:
  // The address of a private member serves as an owner handle that is never null and is distinct
  // for each host.
  const void* OwnerWindow() const override { return &owner_; }
  // Only records the text and caption for the tests to inspect, and always returns kIdOk.
  int ShowMessage(std::string_view text, std::string_view caption, unsigned) override {
    messages.emplace_back(text);
    captions.emplace_back(caption);
    return platform::kIdOk;
  }
  GeneratorLines* SourceLines() override { return &lines; }
  SignalFileSlots* SignalFiles() override { return &files; }
  const PartGeometry* Geometry() const override { return geometry; }
  // Only records each checkpoint in call order.
  void BuildNetlist(int checkpoint) override { builds.push_back(checkpoint); }
  void TakeUndoSnapshot() override { ++snapshots; }

  GeneratorLines lines;
  const PartGeometry* geometry = nullptr;  // none: parts have no terminals
  std::vector<int> builds;
  int snapshots = 0;
  FakeSignalFiles files;
  std::vector<std::string> messages;
  std::vector<std::string> captions;

 private:
  int owner_ = 0;
};

class FakeWindow;

// A sheet object whose stored form is its rectangle in the record's first
// 16 bytes, a marker byte further on and its text.
class FakeSheetObject : public SheetObject {
 public:
  FakeSheetObject(FakeWindow& window, std::int32_t kind, std::int32_t id)
      : window_(window), kind_(kind), id_(id) {}

  // Returns the kind given at construction.
  std::int32_t WindowId() const override { return kind_; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return true; }
  IntRect SheetRect() const override { return rect; }
  bool SelectableFlag() const override { return true; }
  void DestroyAndDelete() override;

  std::int32_t Identifier() const override { return id_; }
  void SetIdentifier(std::int32_t id) override { id_ = id; }
  void SaveRecord(SheetObjectImage& record, std::string& out_text) override {
    // The whole image is zeroed first, so bytes not set below are equal from one save to the next.
    record.fill(0);
    using namespace record_offset;
    SetI32(record, kSheetLeft, rect.left);
    SetI32(record, kSheetTop, rect.top);
    SetI32(record, kSheetRight, rect.right);
    SetI32(record, kSheetBottom, rect.bottom);
    SetI32(record, kSheetTextSlot, 0x12345678);  // an address in memory
    record[100] = marker;
    out_text = text;
  }
  void LoadRecord(const SheetObjectImage& record, std::string_view in_text) override {
    using namespace record_offset;
    rect = {GetI32(record, kSheetLeft), GetI32(record, kSheetTop), GetI32(record, kSheetRight),
            GetI32(record, kSheetBottom)};
    marker = record[100];
    text = std::string(in_text);
    ++loads;
  }
  // Compares a fresh save with the given record, skipping bytes 16 to 19, and compares the text.
  bool IsSameRecord(const SheetObjectImage& record, std::string_view in_text) override {
    SheetObjectImage mine;
    std::string my_text;
    SaveRecord(mine, my_text);
    return std::equal(mine.begin(), mine.begin() + 16, record.begin()) &&
           std::equal(mine.begin() + 20, mine.end(), record.begin() + 20) && my_text == in_text;
  }
  bool IsShown() const override { return shown; }
  void Relayout() override { ++relayouts; }
  void EndEdit() override { ++end_edits; }
  void SetSheetRect(const IntRect& r) override { rect = r; }

  IntRect rect{};
  std::uint8_t marker = 0;
  std::string text;
  bool shown = true;
  int loads = 0;
  int relayouts = 0;
  int end_edits = 0;

 private:
  FakeWindow& window_;
  std::int32_t kind_;
  std::int32_t id_;
};

class FakeWindow : public BlockTransferHost {
 public:
  std::int32_t FileKindWord() const override { return file_kind; }
  std::uint32_t FunctionCodeWord() const override { return function_code; }
  IntPoint SnappedMousePoint() const override { return mouse; }
  int PlacingStep() const override { return step; }
  bool EditSelectionState() const override { return edit_selection; }
  std::vector<SheetObject*> CollectSheetObjects() override {
    std::vector<SheetObject*> out;
    for (const auto& o : objects) out.push_back(o.get());
    return out;
  }
  SheetObject* CreateSheetObject(std::int32_t kind) override {
    objects.push_back(std::make_unique<FakeSheetObject>(*this, kind, next_id++));
    // A new object gets the rectangle {0, -1000, 0, -1000} until LoadRecord or SetSheetRect
    // replaces it.
    objects.back()->rect = {0, -1000, 0, -1000};
    return objects.back().get();
  }
  void RestackSheetObjects() override { ++restacks; }
  void BeginSelectionDrag(int mode) override { drags.push_back(mode); }
  void TakeFocus() override { ++focus; }

  FakeSheetObject& AddObject(std::int32_t kind, IntRect rect, std::string text) {
    objects.push_back(std::make_unique<FakeSheetObject>(*this, kind, next_id++));
    objects.back()->rect = rect;
    objects.back()->text = std::move(text);
    return *objects.back();
  }
  void Remove(const FakeSheetObject* object) {
    // Erasing the unique_ptr deletes the object.
    std::erase_if(objects, [object](const auto& o) { return o.get() == object; });
  }

  std::int32_t file_kind = kFileKindCircuit;
  std::uint32_t function_code = 0;
  IntPoint mouse{};
  int step = 10;
  bool edit_selection = false;
  std::vector<std::unique_ptr<FakeSheetObject>> objects;
  std::int32_t next_id = 0;
  std::vector<int> drags;
  int restacks = 0;
  int focus = 0;
};

// Defined after FakeWindow is complete because it calls Remove. The object is deleted during this
// call, so nothing may touch it afterwards.
inline void FakeSheetObject::DestroyAndDelete() { window_.Remove(this); }

// One circuit with its window and block transfer.
struct BlockBench {
  // Members are built in declaration order, so host exists before model, and model, selection and
  // window exist before transfer.
  BlockBench() : model(host), transfer(model, selection, window) {}

  // A part at (x, y) with its number claimed and its family's new record.
  int AddPart(PartKind kind, int number, std::int32_t x, std::int32_t y,
              std::string_view value = "1k") {
    // No bound check: the caller keeps PartCount below the table size.
    PartRecord& p = model.Parts[model.PartCount];
    p = PartRecord{};
    p.kind = kind;
    p.SetDesignatorNumber(number);
    p.x = x;
    p.y = y;
    p.nets.fill(kNetNoTerminal);
    // Terminal 0 is on net 1 and terminal 1 on net 0; all other terminals stay unconnected.
    p.nets[0] = 1;
    p.nets[1] = 0;
    SetRecordText(p.value_text, value);
    SetRecordText(p.label_text, "{---}");
    model.PartsNum.CollectUseNum(kind, number);
    const int i = model.PartCount++;
    // Parameter slots are indexed from number − 1, so number 2 writes slot 1.
    switch (ParamFamilyOf(kind)) {
      case ParamFamily::kOpAmp:
        model.OpAmpParams[number - 1] = NewOpAmpParams();
        break;
      case ParamFamily::kDiode:
        model.DiodeParams[number - 1] = NewDiodeParams(kind);
        break;
      case ParamFamily::kTransistor:
        model.TransistorParams[number - 1] = NewTransistorParams(kind);
        break;
      case ParamFamily::kJfet:
        model.JfetParams[number - 1] = NewJfetParams(kind);
        break;
      case ParamFamily::kMosfet:
        model.MosfetParams[number - 1] = NewMosfetParams(kind);
        break;
      case ParamFamily::kLogic:
        model.LogicParams[number - 1] = NewLogicParams();
        break;
      case ParamFamily::kTransformer:
        model.TransformerParams[number - 1] = NewTransformerParams(kind);
        break;
      case ParamFamily::kFilter:
        // Each filter gets 64 points, so filter_only's 65 is one point longer.
        model.FilterCoefs[number - 1] = FilterCoefRecord::NewFilter(64, 10.0, 1000.0);
        SetRecordText(model.FilterNames[number - 1], "lpf.tap");
        ++model.FilterCount;
        break;
      default:
        break;
    }
    // The generator count is kept apart from the switch above.
    if (kind == kKindGenerator) ++model.GeneratorCount;
    return i;
  }
  void AddWire(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
               std::int32_t net) {
    model.Wires[model.WireCount++] = WireRecord{x1, y1, x2, y2, net, 0};
  }
  void AddJunction(std::int32_t x, std::int32_t y) {
    model.Junctions[model.JunctionCount++] = {x, y};
  }
  // Every circuit item becomes selected (copies and sources).
  void SelectAll() {
    // Each part is copied, and its own index is recorded as its source.
    for (int i = 0; i < model.PartCount; ++i) {
      model.PartCopy[i] = model.Parts[i];
      model.SelectedParts[i] = i;
    }
    model.SelectedPartCount = model.PartCount;
    for (int i = 0; i < model.WireCount; ++i) {
      model.WireCopy[i] = model.Wires[i];
      model.SelectedWires[i] = i;
    }
    model.SelectedWireCount = model.WireCount;
    for (int i = 0; i < model.JunctionCount; ++i) {
      model.JunctionCopy[i] = model.Junctions[i];
      model.SelectedJunctions[i] = i;
    }
    model.SelectedJunctionCount = model.JunctionCount;
    // The flag is set even when the tables are empty.
    model.SelectionActive = true;
  }

  BlockModelHost host;
  CircuitModel model;
  SelectionSet selection;
  FakeWindow window;
  BlockTransfer transfer;
};

}  // namespace zb::test
