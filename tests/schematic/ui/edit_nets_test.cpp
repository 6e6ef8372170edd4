// Random small circuits drawn with the editing tools on the schematic window
// and the shipped symbols (every kind the placing tool puts down, turned and
// mirrored), then random edits: the delete tool, Del on a band, Cut and
// Paste, the move tool away and back, a band moved (turned or mirrored on
// the way, or copied), R and M on a set ended by Enter, Esc or another tool,
// a lifted wire end drawn again, the switch tool, a part's kind or form
// changed as its dialog does, placements the editor refuses, new wires,
// junctions and parts, undo and redo, and the circuit saved, opened and
// edited on. After every edit the nets must be those the tracer gives the
// same drawing from nothing (compared as groups, with node 0 in the same
// places), and again after the circuit is saved and read back. A failure
// prints its seed and the edits that led to it; ZB_RANDOM_EDIT_SEED and
// ZB_RANDOM_EDIT_RUNS replay one seed or run more of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/sample_circuit_writer.h"
#include "common/command_ids.h"
#include "guide_fixture.h"
#include "model/circuit_file_fixture.h"
#include "partlib/temp_folder.h"
#include "platform/message_box_recorder.h"
#include "schematic/edit_controller.h"
#include "schematic/edit_fixture.h"
#include "schematic/edit_host.h"
#include "schematic/net_checks.h"
#include "schematic/selection_editing.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/update_part_nets.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// The drawing stays within a small area, so that items often meet.
constexpr int kLeft = 100, kTop = 100, kColumns = 8, kRows = 7, kPitch = 20;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

class EditNetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    for (TCircuitWin* w : {&win_, &reread_}) {
      w->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
      ASSERT_TRUE(w->LoadSymbols(false));
      w->SetUserFolder(folder_.path());
      w->resize(640, 480);
    }
    // Every kind the placing tool puts down with the shipped symbols, but
    // the delay, which circuit files do not keep.
    for (PartKind kind = kFirstPartKind; kind <= kLastPartKind; ++kind) {
      const PartKindInfo* info = FindPartKindInfo(kind);
      if (kind == kKindDelay) continue;
      PartRecord probe;
      probe.kind = kind;
      TerminalList t;
      if (info && info->command != 0 && PartTerminalPoints(m(), probe, t) > 0) {
        kinds_.push_back(kind);
      }
    }
  }
  CircuitModel& m() { return win_.Model(); }
  EditController& e() { return win_.Editing(); }

  // --- The user's hand.
  void Move(SheetPoint p, bool held = false) { e().EvMouseMove(p, 0, held); }
  void Click(SheetPoint p) {
    Move(p);
    e().EvLButtonDown(p, 0);
    e().EvLButtonUp(p, 0);
  }
  void Drag(SheetPoint from, SheetPoint to) {
    Move(from);
    e().EvLButtonDown(from, 0);
    Move(to, true);
    e().EvLButtonUp(to, 0);
  }
  void WireTool(SheetPoint a, SheetPoint b) { test::DrawWireWithTool(e(), a, b); }
  int WireAt(SheetPoint a, SheetPoint b) {
    for (int w = 0; w < m().WireCount; ++w) {
      const WireRecord& r = m().Wires[w];
      if (SheetPoint{r.x1, r.y1} == a && SheetPoint{r.x2, r.y2} == b) return w;
    }
    return -1;
  }
  // A tee: the run (100,100)-(300,100) and the branch down from (200,100),
  // drawn first, with the junction.
  void Tee() {
    WireTool({200, 100}, {200, 200});
    WireTool({100, 100}, {300, 100});
    e().SetTool(kToolJunction);
    Click({200, 100});
  }
  // What lies in the band selected: by the arrow, for Cut and Del, or by
  // the move tool.
  // Returns how many items it took.
  int Band(IntRect band, int tool = kToolEdit) {
    e().SetTool(tool);
    e().RubberBand = band;
    e().SelectRubberBand();
    return m().SelectedPartCount + m().SelectedWireCount + m().SelectedJunctionCount;
  }
  static std::string Items(int n) { return " (" + std::to_string(n) + " items)"; }

  // --- Random picks.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  SheetPoint GridPoint() { return {kLeft + kPitch * Pick(kColumns), kTop + kPitch * Pick(kRows)}; }
  // A point where something is: a terminal, a wire end or a point inside a
  // wire, a junction; or any grid point.
  SheetPoint ItemPoint() {
    std::vector<SheetPoint> points;
    for (int p = 0; p < m().PartCount; ++p) {
      TerminalList t;
      const int n = PartTerminalPoints(m(), m().Parts[p], t);
      points.insert(points.end(), t.points.begin(), t.points.begin() + n);
    }
    for (int w = 0; w < m().WireCount; ++w) {
      const WireRecord& r = m().Wires[w];
      points.push_back({r.x1, r.y1});
      points.push_back({r.x2, r.y2});
      points.push_back({(r.x1 + r.x2) / 2 / 10 * 10, (r.y1 + r.y2) / 2 / 10 * 10});
    }
    for (int j = 0; j < m().JunctionCount; ++j)
      points.push_back({m().Junctions[j].x, m().Junctions[j].y});
    if (points.empty() || Chance(20)) return GridPoint();
    return points[Pick(static_cast<int>(points.size()))];
  }
  // A point on one item: a part's place, a wire's middle or a junction.
  bool ItemBody(SheetPoint& at, std::string& what) {
    const int total = m().PartCount + m().WireCount + m().JunctionCount;
    if (total == 0) return false;
    int k = Pick(total);
    if (k < m().PartCount) {
      at = {m().Parts[k].x, m().Parts[k].y};
      what = "part " + std::to_string(k);
      return true;
    }
    k -= m().PartCount;
    if (k < m().WireCount) {
      const WireRecord& r = m().Wires[k];
      at = {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
      what = "wire " + std::to_string(k);
      return true;
    }
    k -= m().WireCount;
    at = {m().Junctions[k].x, m().Junctions[k].y};
    what = "junction " + std::to_string(k);
    return true;
  }
  static std::string Text(SheetPoint p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }

  // --- Drawing.
  void Key(int key) {
    e().EvKeyDown(key, 1, 0);
    e().EvKeyUp(key, 0);
  }
  void PlacePart() {
    // Grounds and switches more often than their share: they part and join
    // nets in their own ways.
    PartKind kind = kinds_[Pick(static_cast<int>(kinds_.size()))];
    if (Chance(15)) kind = kKindGround;
    if (Chance(10)) kind = kKindSwitch;
    // Mostly on the grid; sometimes where something is, or on another part's
    // place, which the editor refuses.
    SheetPoint at = GridPoint();
    if (Chance(20)) at = ItemPoint();
    if (m().PartCount > 0 && Chance(5)) {
      const PartRecord& other = m().Parts[Pick(m().PartCount)];
      at = {other.x, other.y};
    }
    const int turns = Pick(4), mirrors = Pick(4);
    e().SetTool(kind);
    e().GhostRotation = e().GhostMirror = 0;
    for (int k = 0; k < turns; ++k) Key(kKeyR);
    for (int k = 0; k < mirrors; ++k) Key(kKeyM);
    const int before = m().PartCount;
    Click(at);
    Log("place " + std::to_string(kind) + ", R " + std::to_string(turns) + ", M " +
        std::to_string(mirrors) + ", at " + Text(at) +
        (m().PartCount == before ? " (refused)" : ""));
    // Half the switches placed are closed with the switch tool.
    if (kind == kKindSwitch && m().PartCount > before && Chance(60)) Switch(m().PartCount - 1);
  }
  void DrawWire() {
    const SheetPoint a = ItemPoint();
    SheetPoint b = ItemPoint();
    if (Chance(30)) b = a.x == b.x || Chance(50) ? SheetPoint{a.x, b.y} : SheetPoint{b.x, a.y};
    if (a == b) return;
    e().SetTool(kToolWire);
    Click(a);
    if (a.x != b.x && a.y != b.y) {
      const SheetPoint corner{b.x, a.y};
      Move(corner);
      Click(corner);
    }
    Move(b);
    Click(b);
    e().EvKeyDown(kKeyEscape, 1, 0);
    Log("wire " + Text(a) + " to " + Text(b));
  }
  void AddJunction() {
    const SheetPoint at = ItemPoint();
    e().SetTool(kToolJunction);
    Click(at);
    Log("junction tool at " + Text(at));
  }
  void Switch(int part) {
    e().SetTool(kToolEdit);
    win_.Editing().Selecting().ToggleSwitchGang(part);
    Log("switch tool on part " + std::to_string(part));
  }

  // --- Edits.
  void DeleteTool() {
    SheetPoint at;
    std::string what;
    // Junctions go more often than their share: where one goes, three or
    // more items are left to pair.
    if (m().JunctionCount > 0 && Chance(30)) {
      const int j = Pick(m().JunctionCount);
      at = {m().Junctions[j].x, m().Junctions[j].y};
      what = "junction " + std::to_string(j);
    } else if (!ItemBody(at, what)) {
      return;
    }
    e().SetTool(kToolDelete);
    Click(at);
    Log("delete tool on " + what + " at " + Text(at));
  }
  IntRect RandomBand() {
    const SheetPoint a = ItemPoint();
    const int w = 10 + kPitch * Pick(6), h = 10 + kPitch * Pick(6);
    return {a.x - 5, a.y - 5, a.x - 5 + w, a.y - 5 + h};
  }
  static std::string Text(IntRect r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
  }
  void DeleteBand() {
    const IntRect band = RandomBand();
    const int items = Band(band);
    win_.EvCommand(kCmDeleteSelection);
    Log("Del on band " + Text(band) + Items(items));
  }
  void CutAndPaste() {
    const IntRect band = RandomBand();
    const int items = Band(band);
    if (!win_.EvCommand(kCmEditCut)) {
      e().SetTool(kToolEdit);
      return;
    }
    // Put back where it was, or elsewhere.
    const SheetPoint centre{(band.left + band.right) / 2 / 10 * 10,
                            (band.top + band.bottom) / 2 / 10 * 10};
    const SheetPoint to = Chance(50) ? centre : GridPoint();
    Move(to);
    win_.EvCommand(kCmEditPaste);
    Move(to);
    Click(to);
    e().SetTool(kToolEdit);
    Log("Cut on band " + Text(band) + Items(items) + ", Paste at " + Text(to));
  }
  void MoveItem() {
    SheetPoint at;
    std::string what;
    if (!ItemBody(at, what)) return;
    const SheetPoint to{at.x + kPitch * (Pick(5) - 2), at.y + kPitch * (Pick(5) - 2)};
    e().SetTool(kToolMove);
    Drag(at, to);
    e().SetTool(kToolEdit);
    Log("move tool drags " + what + " from " + Text(at) + " to " + Text(to));
    if (Chance(40)) {
      e().SetTool(kToolMove);
      Drag(to, at);
      e().SetTool(kToolEdit);
      Log("  and back");
    }
  }
  // R and M while a set is dragged or placed by the keys: `Pick` keys,
  // logged.
  std::string TurnKeys(int modifiers = 0) {
    std::string keys;
    for (int k = Pick(4); k > 0; --k) {
      const int key = Chance(60) ? kKeyR : kKeyM;
      e().EvKeyDown(key, 1, modifiers);
      e().EvKeyUp(key, modifiers);
      keys += key == kKeyR ? "R" : "M";
    }
    return keys;
  }
  void MoveBand() {
    const IntRect band = RandomBand();
    const int items = Band(band, kToolMove);
    const SheetPoint from{band.left + 5, band.top + 5};
    const SheetPoint to{from.x + kPitch * (Pick(5) - 2), from.y + kPitch * (Pick(5) - 2)};
    std::string keys;
    const int modifiers = Chance(15) ? kModifierCtrl : 0;
    if (items > 0) {
      // The press must land on the selection: on its first item.
      SheetPoint on = from;
      if (m().SelectedPartCount > 0) {
        on = {m().PartCopy[0].x, m().PartCopy[0].y};
      } else if (m().SelectedWireCount > 0) {
        on = {(m().WireCopy[0].x1 + m().WireCopy[0].x2) / 2,
              (m().WireCopy[0].y1 + m().WireCopy[0].y2) / 2};
      } else {
        on = {m().JunctionCopy[0].x, m().JunctionCopy[0].y};
      }
      const SheetPoint end{on.x + to.x - from.x, on.y + to.y - from.y};
      Move(on);
      e().EvLButtonDown(on, modifiers);
      e().EvMouseMove(end, modifiers, true);
      if (Chance(40)) keys = TurnKeys(modifiers);
      e().EvLButtonUp(end, modifiers);
    }
    e().SetTool(kToolEdit);
    Log(std::string(modifiers ? "copy" : "move") + " band " + Text(band) + Items(items) + " by " +
        Text(SheetPoint{to.x - from.x, to.y - from.y}) + (keys.empty() ? "" : ", keys " + keys));
  }
  // R and M on a band taken by the arrow, then Enter puts the set down, or
  // Esc or another tool leaves it where it was.
  void TurnBand() {
    const IntRect band = RandomBand();
    const int items = Band(band);
    const std::string keys = TurnKeys();
    const int end = Pick(4);
    if (end == 0) {
      e().EvKeyDown(kKeyEnter, 1, 0);
    } else if (end == 1) {
      e().EvKeyDown(kKeyEscape, 1, 0);
    } else if (end == 2) {
      e().SetTool(kToolWire);
    } else {
      e().SetTool(kinds_[Pick(static_cast<int>(kinds_.size()))]);
    }
    e().SetTool(kToolEdit);
    static constexpr const char* kEnds[] = {"Enter", "Esc", "the wire tool", "a part tool"};
    Log("band " + Text(band) + Items(items) + ", keys " + keys + ", " + kEnds[end]);
  }
  void LiftEnd() {
    if (m().WireCount == 0) return;
    const WireRecord& r = m().Wires[Pick(m().WireCount)];
    const SheetPoint end = Chance(50) ? SheetPoint{r.x1, r.y1} : SheetPoint{r.x2, r.y2};
    e().SetTool(kToolEdit);
    Move(end);
    if (e().WireMode != kWireModeOverEnd) return;
    e().EvLButtonDown(end, 0);
    e().EvLButtonUp(end, 0);
    const SheetPoint to = ItemPoint();
    Move(to);
    if (Chance(20)) {
      e().EvKeyDown(kKeyEscape, 1, 0);
      Log("lift wire end " + Text(end) + ", Escape");
    } else {
      Click(to);
      e().EvRButtonDown({to.x + 40, to.y + 100}, 0);
      Log("lift wire end " + Text(end) + ", drawn to " + Text(to));
    }
    e().SetTool(kToolEdit);
  }
  // A part's kind or form changed as its dialog changes it: the model
  // dialogs through the window's kind change, the gate dialog through the
  // re-trace that follows its OK.
  void ChangePart() {
    static constexpr PartKind kSiblings[][3] = {
        {kKindOpAmp, kKindOpAmpSupply, 0}, {kKindDiode, kKindZener, kKindLed},
        {kKindNpn, kKindPnp, 0},           {kKindNJfet, kKindPJfet, 0},
        {kKindNMos, kKindPMos, 0},         {kKindNMosBackGate, kKindPMosBackGate, 0}};
    // (Adders and multipliers read back in their first form, so their
    // forms would not survive the save below.)
    static constexpr PartKind kForms[] = {kKindExOr, kKindAnd, kKindOr, kKindNot, kKindFlipFlop};
    std::vector<int> parts;
    for (int p = 0; p < m().PartCount; ++p) {
      const PartKind kind = m().Parts[p].kind;
      bool takes = std::find(std::begin(kForms), std::end(kForms), kind) != std::end(kForms);
      for (const auto& row : kSiblings) takes = takes || kind == row[0] || kind == row[1];
      if (takes) parts.push_back(p);
    }
    if (parts.empty()) return;
    const int p = parts[Pick(static_cast<int>(parts.size()))];
    PartRecord& part = m().Parts[p];
    const PartRecord before = part;
    for (const auto& row : kSiblings) {
      if (part.kind != row[0] && part.kind != row[1] && part.kind != row[2]) continue;
      const int n = row[2] != 0 ? 3 : 2;
      PartKind to = part.kind;
      while (to == part.kind) to = row[Pick(n)];
      win_.ChangePartType(p, to);
      win_.BuildNetlist(1);
      Log("part " + std::to_string(p) + " made kind " + std::to_string(to) + " by its dialog" +
          (part.kind == before.kind ? " (refused)" : ""));
      return;
    }
    // A gate may become another gate; any part of these takes a form and a
    // size (variants 0 to 7).
    static constexpr PartKind kGates[] = {kKindExOr, kKindAnd, kKindOr, kKindNot};
    if (std::find(std::begin(kGates), std::end(kGates), part.kind) != std::end(kGates) &&
        Chance(30)) {
      part.kind = kGates[Pick(4)];
    }
    part.variant = Pick(8);
    UpdatePartNets(m(), p, before);
    win_.BuildNetlist(1);
    Log("part " + std::to_string(p) + " made kind " + std::to_string(part.kind) + " form " +
        std::to_string(part.variant) + " by its dialog");
  }
  // The circuit written through the companion library's writer.
  fs::path Save() {
    CircuitSaveRecord record(&m(), WindowPlacement{});
    const std::vector<std::uint8_t> image = test::SaveImage(record.Get());
    const fs::path file = folder_.path() / "random.zvm";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    return file;
  }
  // Saved through the companion library's writer and opened again in the
  // same window, where editing goes on.
  bool SaveAndOpen() {
    const fs::path file = Save();
    const std::vector<int> saved = test::NetShape(m());
    Log("saved and opened");
    if (test::ReadCircuitInto(win_, file) != CircuitReadResult::kRead) {
      if (!quiet_) ADD_FAILURE() << "the saved circuit does not open\n" << Story();
      return false;
    }
    win_.BuildNetlist(1);
    if (test::NetShape(m()) == saved) return true;
    if (!quiet_) {
      ADD_FAILURE() << "opened, the nets differ from those saved\n"
                    << Story() << Tables(m(), test::NetShape(m()), saved);
    }
    return false;
  }
  void SwitchSome() {
    std::vector<int> switches;
    for (int p = 0; p < m().PartCount; ++p) {
      if (m().Parts[p].kind == kKindSwitch) switches.push_back(p);
    }
    if (!switches.empty()) Switch(switches[Pick(static_cast<int>(switches.size()))]);
  }

  // The items with their nets as the editor has them and as traced afresh.
  static std::string Tables(const CircuitModel& model, const std::vector<int>& have,
                            const std::vector<int>& fresh) {
    std::ostringstream out;
    std::size_t k = 0;
    auto nets = [&](int n) {
      for (int i = 0; i < n && k < have.size(); ++i, ++k) {
        out << " " << have[k] << (k < fresh.size() && fresh[k] != have[k] ? "!" : "");
      }
    };
    for (int p = 0; p < model.PartCount; ++p) {
      const PartRecord& part = model.Parts[p];
      out << "  part " << p << " kind " << part.kind << " v" << part.variant << " at "
          << Text(SheetPoint{part.x, part.y}) << " turned " << part.Rotation() << ":";
      int n = 0;
      while (n < kPartTerminalSlots && part.nets[n] != kNetNoTerminal) ++n;
      nets(n);
      out << "\n";
    }
    for (int w = 0; w < model.WireCount; ++w) {
      const WireRecord& r = model.Wires[w];
      out << "  wire " << w << " " << Text(SheetPoint{r.x1, r.y1}) << "-"
          << Text(SheetPoint{r.x2, r.y2}) << ":";
      if (!r.IsDrawnLine()) nets(1);
      out << "\n";
    }
    for (int j = 0; j < model.JunctionCount; ++j) {
      out << "  junction " << Text(SheetPoint{model.Junctions[j].x, model.Junctions[j].y}) << "\n";
    }
    out << "  (net groups as the editor has them; ! where a fresh trace differs)\n";
    return out.str();
  }

  void Log(std::string line) { log_.push_back(std::move(line)); }
  std::string Story() const {
    std::ostringstream out;
    out << "seed " << seed_ << " (ZB_RANDOM_EDIT_SEED=" << seed_ << " replays it):\n";
    for (const std::string& line : log_) out << "  " << line << "\n";
    return out.str();
  }

  // The nets against the drawing traced from nothing.
  bool NetsFollowDrawing(const char* when) {
    if (const int j = test::StraightJunction(m()); j >= 0) {
      if (!quiet_) {
        ADD_FAILURE() << when << ": a junction marks a straight run at "
                      << Text(SheetPoint{m().Junctions[j].x, m().Junctions[j].y}) << "\n"
                      << Story();
      }
      return false;
    }
    const std::vector<int> have = test::NetShape(m());
    const std::vector<int> fresh = test::FreshNetShape(m(), scratch_);
    if (have == fresh) return true;
    if (quiet_) return false;
    ADD_FAILURE() << when << ": the nets are not those of the drawing traced from nothing\n"
                  << Story() << Tables(m(), have, fresh);
    return false;
  }
  // Saved and read into a second window: the nets stay as the editor had them.
  bool SurvivesSaveAndRead() {
    const fs::path file = Save();
    if (test::ReadCircuitInto(reread_, file) != CircuitReadResult::kRead) {
      if (quiet_) return false;
      ADD_FAILURE() << "the saved circuit does not read\n" << Story();
      return false;
    }
    if (test::NetShape(reread_.Model()) != test::NetShape(m()) ||
        test::FreshNetShape(reread_.Model(), scratch_) != test::NetShape(m())) {
      if (quiet_) return false;
      const std::vector<int> read = test::NetShape(reread_.Model());
      ADD_FAILURE() << "saved and read, the nets differ\n"
                    << Story() << "as edited:\n"
                    << Tables(m(), test::NetShape(m()), test::NetShape(m())) << "as read:\n"
                    << Tables(reread_.Model(), read,
                              test::FreshNetShape(reread_.Model(), scratch_));
      return false;
    }
    return true;
  }

  // An empty circuit, as File New leaves it.
  void NewCircuit() {
    win_.ResetCircuit();
    win_.StartNewCircuit();
    win_.BuildNetlist(1);
    win_.ClearUndoHistory();
  }

  // One random circuit and edit sequence; false at the first fault.
  bool RunSequence(std::uint64_t seed) {
    seed_ = seed;
    rng_.seed(seed);
    log_.clear();
    NewCircuit();
    const int parts = 3 + Pick(4), wires = 3 + Pick(6);
    for (int i = 0; i < parts; ++i) PlacePart();
    for (int i = 0; i < wires; ++i) {
      DrawWire();
      if (Chance(40)) AddJunction();
    }
    if (!NetsFollowDrawing("as drawn")) return false;
    const int edits = 6 + Pick(14);
    for (int i = 0; i < edits; ++i) {
      switch (Pick(17)) {
        case 0:
        case 1:
          DeleteTool();
          break;
        case 2:
          DeleteBand();
          break;
        case 3:
          CutAndPaste();
          break;
        case 4:
        case 5:
          MoveItem();
          break;
        case 6:
          MoveBand();
          break;
        case 7:
          LiftEnd();
          break;
        case 8:
          SwitchSome();
          break;
        case 9:
          win_.EvCommand(kCmUndo);
          Log("undo");
          if (Chance(50)) {
            win_.EvCommand(kCmRedo);
            Log("redo");
          }
          break;
        case 10:
          DrawWire();
          break;
        case 11:
          AddJunction();
          break;
        case 12:
          TurnBand();
          break;
        case 13:
          ChangePart();
          break;
        case 14:
          if (Chance(30) && !SaveAndOpen()) return false;
          break;
        default:
          PlacePart();
          break;
      }
      if (!NetsFollowDrawing("after the edit")) return false;
    }
    return SurvivesSaveAndRead();
  }

  platform::MessageBoxRecorder boxes_;
  test::TempFolder folder_{"edit_nets"};
  TCircuitWin win_;
  TCircuitWin reread_;
  CircuitModel scratch_{win_};
  std::mt19937_64 rng_;
  std::uint64_t seed_ = 0;
  bool quiet_ = false;
  std::vector<std::string> log_;
  std::vector<PartKind> kinds_;
};

TEST_F(EditNetsTest, EveryEditLeavesTheNetsOfTheDrawing) {
  const std::uint64_t first = EnvNumber("ZB_RANDOM_EDIT_SEED", 1);
  const std::uint64_t runs =
      EnvNumber("ZB_RANDOM_EDIT_RUNS", std::getenv("ZB_RANDOM_EDIT_SEED") ? 1 : 300);
  // The first few failures are told in full; the rest only counted.
  std::vector<std::uint64_t> failed;
  for (std::uint64_t s = first; s < first + runs; ++s) {
    quiet_ = failed.size() >= 3;
    if (!RunSequence(s)) failed.push_back(s);
  }
  std::ostringstream seeds;
  for (const std::uint64_t s : failed) seeds << " " << s;
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << runs << " sequences failed, seeds"
                              << seeds.str();
}

// A set cut with a junction but without the branch it marked: pasted, the
// junction would stand on a straight run, where it marks nothing, so it goes
// and the run is one wire.
TEST_F(EditNetsTest, AJunctionPastedWithoutItsBranchGoes) {
  NewCircuit();
  Tee();
  ASSERT_EQ(m().JunctionCount, 1);
  ASSERT_EQ(m().WireCount, 3);

  Band({95, 95, 305, 105});
  ASSERT_EQ(m().SelectedWireCount, 2);
  ASSERT_EQ(m().SelectedJunctionCount, 1);
  ASSERT_TRUE(win_.EvCommand(kCmEditCut));
  Move({200, 300});
  win_.EvCommand(kCmEditPaste);
  Click({200, 300});
  e().SetTool(kToolEdit);

  EXPECT_EQ(m().JunctionCount, 0);
  ASSERT_EQ(m().WireCount, 2);
  EXPECT_EQ(m().Wires[1].x1, 100);
  EXPECT_EQ(m().Wires[1].x2, 300);
  EXPECT_EQ(m().Wires[1].y1, 300);
  EXPECT_EQ(test::NetShape(m()), test::FreshNetShape(m(), scratch_));
}

// A wire end lifted with the arrow leaves the circuit half edited until the
// wire is drawn again: a click that draws nothing takes no undo step of it,
// so Undo after the wire came back never gives the circuit with the wire
// missing and its junction left on a straight run.
TEST_F(EditNetsTest, ALiftedWireIsNoUndoStepUntilItIsDrawnAgain) {
  NewCircuit();
  Tee();
  ASSERT_EQ(m().JunctionCount, 1);
  e().SetTool(kToolEdit);
  Move({200, 200});
  ASSERT_EQ(e().WireMode, kWireModeOverEnd);
  e().EvLButtonDown({200, 200}, 0);
  e().EvLButtonUp({200, 200}, 0);
  ASSERT_EQ(WireAt({200, 100}, {200, 200}), -1);  // lifted
  // The rubber band starts at the tee: a click there draws nothing, and the
  // right button puts the wire back.
  Click({200, 100});
  e().EvRButtonDown({300, 300}, 0);
  ASSERT_GE(WireAt({200, 100}, {200, 200}), 0);

  // Put back as it was, the wire made no step: Undo takes back the
  // junction placed before it.
  win_.EvCommand(kCmUndo);
  EXPECT_GE(WireAt({200, 100}, {200, 200}), 0);
  EXPECT_EQ(m().JunctionCount, 0);
  EXPECT_EQ(test::StraightJunction(m()), -1);
}

// A switch in a set turned half round is drawn unturned with its ends
// exchanged. Until the set is put down nothing of the circuit changes: Esc or
// another tool leaves it exactly as it was, nets included; Enter puts it
// down with the nets of the drawing.
TEST_F(EditNetsTest, ATurnOfASetChangesNothingUntilItIsPutDown) {
  enum class End { kEscape, kOtherTool, kEnter, kEnterWithEverything, kCopiedWithCtrl };
  const struct {
    const char* name;
    End end;
  } cases[] = {
      {"Esc", End::kEscape},
      {"another tool", End::kOtherTool},
      {"Enter", End::kEnter},
      // Everything moves together: the parts keep their nets.
      {"Enter, everything turned", End::kEnterWithEverything},
      {"copied by a drag with Ctrl", End::kCopiedWithCtrl},
  };
  auto turn_twice = [this](int modifiers) {
    for (int turn = 0; turn < 2; ++turn) {
      e().EvKeyDown(kKeyR, 1, modifiers);
      e().EvKeyUp(kKeyR, modifiers);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCircuit();
    // R1 (180,200)-(220,200) wired to S1's left terminal; S1 open at
    // (260,200), its right terminal (280,200) free; an LED at (360,200).
    e().SetTool(kKindResistor);
    Click({200, 200});
    e().SetTool(kKindSwitch);
    Click({260, 200});
    e().SetTool(kKindLed);
    Click({360, 200});
    WireTool({220, 200}, {240, 200});
    ASSERT_EQ(m().PartCount, 3);
    const std::vector<PartRecord> before(m().Parts.begin(), m().Parts.begin() + m().PartCount);

    if (c.end == End::kCopiedWithCtrl) {
      ASSERT_EQ(Band({250, 190, 270, 210}, kToolMove), 1);
      Move({260, 200});
      e().EvLButtonDown({260, 200}, kModifierCtrl);
      e().EvMouseMove({260, 300}, kModifierCtrl, true);
      turn_twice(kModifierCtrl);
      e().EvLButtonUp({260, 300}, kModifierCtrl);
      ASSERT_EQ(m().PartCount, 4);
    } else if (c.end == End::kEnterWithEverything) {
      ASSERT_EQ(Band({150, 150, 420, 250}), 4);
      turn_twice(0);
      e().EvKeyDown(kKeyEnter, 1, 0);
    } else {
      ASSERT_EQ(Band({250, 190, 270, 210}), 1);
      turn_twice(0);
      if (c.end == End::kEscape) e().EvKeyDown(kKeyEscape, 1, 0);
      if (c.end == End::kOtherTool) e().SetTool(kToolWire);
      if (c.end == End::kEnter) e().EvKeyDown(kKeyEnter, 1, 0);
    }
    e().SetTool(kToolEdit);
    ASSERT_FALSE(m().SelectionActive);
    if (c.end != End::kEnter && c.end != End::kEnterWithEverything) {
      for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(m().Parts[p].nets, before[p].nets);
        EXPECT_EQ(m().Parts[p].attribute, before[p].attribute);
      }
    }
    EXPECT_TRUE(NetsFollowDrawing("turned"));
    if (c.end == End::kEnterWithEverything) continue;
    // R1's wire still reaches S1's left terminal, and the new wire its right.
    WireTool({280, 200}, {340, 200});
    EXPECT_TRUE(NetsFollowDrawing("wired on"));
    EXPECT_EQ(m().Parts[0].nets[1], m().Parts[1].nets[0]);
    EXPECT_EQ(m().Parts[1].nets[1], m().Parts[2].nets[0]);
  }
}

// A part the editor refuses (a fifth terminal at a point) changes nothing:
// not the nets of what it would have joined either, here a closed switch on
// ground through one of the four terminals already there.
TEST_F(EditNetsTest, ARefusedPlacementChangesNothing) {
  NewCircuit();
  // The outline starts unturned for each part, then takes the keys.
  auto place = [this](PartKind kind, SheetPoint at, int turns, int mirrors) {
    e().SetTool(kind);
    e().GhostRotation = e().GhostMirror = 0;
    for (int k = 0; k < turns; ++k) {
      e().EvKeyDown(kKeyR, 1, 0);
      e().EvKeyUp(kKeyR, 0);
    }
    for (int k = 0; k < mirrors; ++k) {
      e().EvKeyDown(kKeyM, 1, 0);
      e().EvKeyUp(kKeyM, 0);
    }
    Click(at);
  };
  place(kKindSwitch, {280, 320}, 0, 0);
  Switch(0);
  e().SetTool(kToolWire);
  for (const SheetPoint p : {SheetPoint{300, 330}, SheetPoint{300, 320}, SheetPoint{340, 320}}) {
    Click(p);
  }
  e().EvKeyDown(kKeyEscape, 1, 0);
  place(kKindGround, {300, 320}, 0, 0);
  place(kKindSwitch, {320, 320}, 0, 1);
  place(kKindNpn, {310, 340}, 2, 0);
  ASSERT_EQ(m().PartCount, 4);
  ASSERT_EQ(m().Parts[0].nets[0], kNetGround);
  ASSERT_TRUE(NetsFollowDrawing("drawn"));
  const std::vector<PartRecord> parts(m().Parts.begin(), m().Parts.begin() + m().PartCount);
  const std::vector<WireRecord> wires(m().Wires.begin(), m().Wires.begin() + m().WireCount);

  place(kKindTransformer, {280, 340}, 0, 1);
  ASSERT_EQ(m().PartCount, 4) << "the transformer is refused";
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(m().Parts[p].nets, parts[p].nets);
  }
  ASSERT_EQ(m().WireCount, static_cast<int>(wires.size()));
  for (int w = 0; w < m().WireCount; ++w) EXPECT_EQ(m().Wires[w].net, wires[w].net);
  EXPECT_TRUE(NetsFollowDrawing("refused"));
}

// A band moved with wires that run into it: no wire segment ends up twice
// in the table, and every wire end at a point is on the net the drawing
// gives it.
TEST_F(EditNetsTest, ABandMoveLeavesEveryWireOnce) {
  NewCircuit();
  e().SetTool(kToolWire);
  for (const SheetPoint p : {SheetPoint{300, 270}, SheetPoint{480, 270}, SheetPoint{480, 120}}) {
    Move(p);
    Click(p);
  }
  e().EvKeyDown(kKeyEscape, 1, 0);
  WireTool({260, 290}, {340, 290});
  e().SetTool(kKindOpAmpSupply);
  for (int k = 0; k < 2; ++k) {
    e().EvKeyDown(kKeyR, 1, 0);
    e().EvKeyUp(kKeyR, 0);
  }
  e().EvKeyDown(kKeyM, 1, 0);
  e().EvKeyUp(kKeyM, 0);
  Click({310, 290});
  WireTool({300, 270}, {310, 270});
  e().SetTool(kToolWire);
  for (const SheetPoint p : {SheetPoint{480, 270}, SheetPoint{320, 270}, SheetPoint{320, 230}}) {
    Move(p);
    Click(p);
  }
  e().EvKeyDown(kKeyEscape, 1, 0);
  // The end (320,230) lifted with the arrow and drawn to (320,390).
  e().SetTool(kToolEdit);
  Move({320, 230});
  ASSERT_EQ(e().WireMode, kWireModeOverEnd);
  e().EvLButtonDown({320, 230}, 0);
  e().EvLButtonUp({320, 230}, 0);
  Move({320, 390});
  Click({320, 390});
  e().EvRButtonDown({360, 490}, 0);
  ASSERT_TRUE(NetsFollowDrawing("drawn"));

  ASSERT_GT(Band({270, 260, 370, 340}, kToolMove), 0);
  Drag({310, 290}, {310, 310});
  e().SetTool(kToolEdit);
  for (int a = 0; a < m().WireCount; ++a) {
    for (int b = a + 1; b < m().WireCount; ++b) {
      const WireRecord& p = m().Wires[a];
      const WireRecord& q = m().Wires[b];
      const bool vertical = p.x1 == p.x2 && q.x1 == q.x2 && p.x1 == q.x1;
      const bool horizontal = p.y1 == p.y2 && q.y1 == q.y2 && p.y1 == q.y1;
      const bool overlap = vertical     ? std::max(p.y1, q.y1) < std::min(p.y2, q.y2)
                           : horizontal ? std::max(p.x1, q.x1) < std::min(p.x2, q.x2)
                                        : false;
      EXPECT_FALSE(overlap) << "wires " << a << " and " << b << " overlap\n"
                            << Tables(m(), test::NetShape(m()), test::NetShape(m()));
    }
  }
  EXPECT_TRUE(NetsFollowDrawing("moved"));
}

}  // namespace
}  // namespace zb
