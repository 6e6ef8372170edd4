#pragma once
// The editing controller's selection editing with a host that records the
// copy-buffer writes and area pictures and keeps fake sheet objects, and
// helpers that select and drag sets on the shipped symbols.
#include <array>
#include <memory>
#include <vector>

#include "edit_fixture.h"
#include "model/net_tracing.h"
#include "schematic/selection_editing.h"

namespace zb::test {

class FakeSelectionHost : public SelectionHost {
 public:
  void WriteCopyBuffer(int which) override { copy_buffers.push_back(which); }
  void CopyAreaBitmap(const IntRect& rect) override { pictures.push_back(rect); }
  int CountSheetObjects(std::int32_t kind) const override {
    int n = existing[kind];
    for (const auto& o : made) n += o->WindowId() == kind ? 1 : 0;
    return n;
  }
  SheetObject* CopySheetObject(SheetObject* source, std::int32_t kind) override {
    made.push_back(std::make_unique<SheetObjectStub>(kind, source->SheetRect()));
    return made.back().get();
  }
  void DeleteSheetObject(SheetObject* object) override { deleted.push_back(object); }
  bool UpdatePartSetupDlg(PartKind kind, int part_index, int mode) override {
    dialog_notices.push_back({kind, part_index, mode});
    return false;
  }
  void DeleteStaleModelDlgs() override { ++stale_checks; }

  std::vector<int> copy_buffers;
  std::vector<IntRect> pictures;
  mutable std::map<std::int32_t, int> existing;
  std::vector<std::unique_ptr<SheetObjectStub>> made;
  std::vector<SheetObject*> deleted;
  std::vector<std::array<int, 3>> dialog_notices;  // kind, part index, mode
  int stale_checks = 0;
};

class SelectionTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    e().Selecting().SetHost(&host_);
    // A test may start afresh in a loop: nothing is left on the screen.
    win_.ledger.Clear();
  }
  SelectionEditing& s() { return e().Selecting(); }

  // Selects what lies inside the rectangle as the move tool's band does.
  void SelectBand(IntRect band, int tool = kToolMove) {
    e().SetTool(tool);
    e().RubberBand = band;
    ASSERT_TRUE(e().SelectRubberBand());
  }
  // A press, a move and a release of the left button in sheet units.
  void Drag(SheetPoint from, SheetPoint to, int modifiers = 0) {
    Move(from, modifiers);
    e().EvLButtonDown(from, modifiers);
    Move(to, modifiers, true);
    e().EvLButtonUp(to, modifiers);
  }
  // A key pressed and released.
  void Key(int key, int modifiers = 0) {
    e().EvKeyDown(key, 1, modifiers);
    e().EvKeyUp(key, modifiers);
  }

  // The circuit's items, to see that a refusal changed nothing.
  struct Snapshot {
    std::vector<PartRecord> parts;
    std::vector<WireRecord> wires;
    std::vector<JunctionRecord> junctions;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Circuit() {
    return {{m().Parts.begin(), m().Parts.begin() + m().PartCount},
            {m().Wires.begin(), m().Wires.begin() + m().WireCount},
            {m().Junctions.begin(), m().Junctions.begin() + m().JunctionCount}};
  }
  std::vector<SheetPoint> Terminals(int part) {
    TerminalList t;
    const int n = PartTerminalPoints(m(), m().Parts[part], t);
    return {t.points.begin(), t.points.begin() + n};
  }

  FakeSelectionHost host_;
};

}  // namespace zb::test
