// A drawing read from a file keeps what it shows: wires lying along each
// other both stay, the nets follow the drawing where the reader traces them,
// and the circuit saved after a read reads and saves again as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "circuit_file_fixture.h"
#include "circuit_writer.h"
#include "model/net_tracing.h"
#include "placing_fixture.h"
#include "schematic/net_checks.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::CircuitWriter;
using Rig = test::ReaderRigWith<test::PlacingHost>;
using Bytes = std::vector<std::uint8_t>;

CircuitFileBuilder FileOf(const Bytes& bytes) {
  CircuitFileBuilder b = CircuitFileBuilder::Empty();
  b.bytes = bytes;
  return b;
}

// A part of the test symbols (two terminals 20 units either side, a ground's
// 10 units above) as a file stores it.
CircuitFileBuilder::Part StoredPart(int kind, int number, int x, int y, int rotation,
                                    std::vector<int> nets) {
  CircuitFileBuilder::Part p;
  p.kind = kind;
  p.number = number;
  p.x = x;
  p.y = y;
  p.rotation = rotation;
  p.nets = std::move(nets);
  return p;
}

std::vector<std::array<std::int32_t, 4>> WireEnds(const CircuitModel& m) {
  std::vector<std::array<std::int32_t, 4>> ends;
  for (int w = 0; w < m.WireCount; ++w) {
    ends.push_back({m.Wires[w].x1, m.Wires[w].y1, m.Wires[w].x2, m.Wires[w].y2});
  }
  return ends;
}

class StoredDrawingReadTest : public testing::Test {
 protected:
  // Reads `file` into `rig`; false when it did not read.
  static bool Read(Rig& rig, const CircuitFileBuilder& file) {
    return rig.Read(file, false) == CircuitReadResult::kRead;
  }
  // The nets of what `rig` read against the same drawing traced from nothing.
  void ExpectNetsOfTheDrawing(Rig& rig) {
    EXPECT_EQ(test::NetShape(rig.model), test::FreshNetShape(rig.model, scratch_.model));
  }

  Rig scratch_;
  CircuitWriter writer_;
};

// R1 stands upright with its upper terminal at (200,200); C1 lies at
// (300,200)-(340,200). From the junction at (100,200) one wire runs to C1
// past R1's terminal and another, along it, ends on that terminal: the
// drawing joins R1 to C1 as the file's nets do. The junction and both wires
// stay, and a save writes both.
TEST_F(StoredDrawingReadTest, WiresLyingAlongEachOtherAtAJunctionBothStay) {
  CircuitFileBuilder file;
  file.PartSection(StoredPart(kKindResistor, 1, 200, 220, 1, {4, 3}))
      .PartSection(StoredPart(kKindCapacitor, 1, 320, 200, 0, {3, 5}))
      .Wires({{100, 200, 300, 200, 3, 0}, {100, 200, 200, 200, 3, 0}})
      .Junctions({{100, 200}});
  Rig rig;
  ASSERT_TRUE(Read(rig, file));
  const std::vector<std::array<std::int32_t, 4>> stored = {{100, 200, 300, 200},
                                                           {100, 200, 200, 200}};
  EXPECT_EQ(WireEnds(rig.model), stored);
  EXPECT_EQ(rig.model.JunctionCount, 1);
  ExpectNetsOfTheDrawing(rig);

  Rig reopened;
  ASSERT_TRUE(Read(reopened, FileOf(writer_.Image(rig.model))));
  EXPECT_EQ(WireEnds(reopened.model), stored);
  EXPECT_EQ(reopened.model.JunctionCount, 1);
  ExpectNetsOfTheDrawing(reopened);
}

// A cut left wire (200,300)-(300,300) and R3's right terminal on ground with
// nothing grounding them; the wire meets wire (300,300)-(400,300), on R2's
// net 5, at a junction. The ground traced anew puts the two wires on one
// net, so the junction marks nothing and goes in the same read: the first
// save reads back to the same file.
TEST_F(StoredDrawingReadTest, TheFirstSaveAfterAReadReadsBackAsItIs) {
  CircuitFileBuilder file;
  file.PartSection(StoredPart(kKindGround, 1, 40, 110, 0, {0}))
      .PartSection(StoredPart(kKindResistor, 1, 100, 100, 0, {0, 2}))
      .PartSection(StoredPart(kKindResistor, 2, 420, 300, 0, {5, 6}))
      .PartSection(StoredPart(kKindResistor, 3, 180, 300, 0, {7, 0}))
      .Wires({{40, 100, 80, 100, 0, 0}, {200, 300, 300, 300, 0, 0}, {300, 300, 400, 300, 5, 0}})
      .Junctions({{300, 300}});
  Rig rig;
  ASSERT_TRUE(Read(rig, file));
  EXPECT_EQ(rig.model.WireCount, 2);
  EXPECT_EQ(rig.model.JunctionCount, 0);
  ExpectNetsOfTheDrawing(rig);

  const Bytes saved = writer_.Image(rig.model);
  Rig reopened;
  ASSERT_TRUE(Read(reopened, FileOf(saved)));
  EXPECT_EQ(reopened.model.WireCount, 2);
  EXPECT_TRUE(writer_.Image(reopened.model) == saved);
}

// The tables of a drawing, for a failure's message.
std::string Describe(const CircuitModel& m) {
  std::ostringstream out;
  for (int p = 0; p < m.PartCount; ++p) {
    const PartRecord& r = m.Parts[p];
    out << "part " << r.kind << "/" << r.variant << " at " << r.x << "," << r.y << " turned "
        << r.Rotation() << " nets";
    for (std::int32_t n : r.nets) {
      if (n == kNetNoTerminal) break;
      out << " " << n;
    }
    out << "\n";
  }
  for (int w = 0; w < m.WireCount; ++w) {
    const WireRecord& r = m.Wires[w];
    out << "wire " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2 << " net " << r.net << "\n";
  }
  for (int j = 0; j < m.JunctionCount; ++j) {
    out << "junction " << m.Junctions[j].x << "," << m.Junctions[j].y << "\n";
  }
  return out.str();
}

// Random small drawings as a hand-made or damaged file may hold them, on a
// small grid so that items meet often: parts (closed and open switches among
// them) turned every way, grounds, wires, wires lying along another from a
// junction, junctions at wire ends and anywhere. Their nets are traced from
// nothing, then either kept, or damaged as a cut leaves a file: items put
// on ground that nothing grounds, or items on ground taken away. A read must
// give the nets the drawing gives (unless no ground symbol is left, when the
// file's nets stand), and its save must read and save again unchanged.
// ZB_RANDOM_READ_SEED and ZB_RANDOM_READ_RUNS replay one seed or run more.
class RandomStoredDrawing {
 public:
  RandomStoredDrawing(std::uint64_t seed, CircuitModel& m) : rng_(seed), m_(m) {}

  // Draws the tables and traces their nets; returns whether the damage
  // leaves a ground symbol for the reader to trace from, or none was done.
  bool Make(CircuitModel& scratch) {
    const int parts = Pick(1, 5);
    for (int k = 0; k < parts; ++k) AddPart();
    const int grounds = Pick(0, 2);
    for (int k = 0; k < grounds; ++k) AddGround();
    const int wires = Pick(2, 10);
    for (int k = 0; k < wires; ++k) AddWire();
    const int along = Pick(0, 2);
    for (int k = 0; k < along; ++k) AddWireAlong();
    const int junctions = Pick(0, 4);
    for (int k = 0; k < junctions; ++k) AddJunction();
    TraceAfresh(scratch);
    switch (Pick(0, 2)) {
      case 1:
        GroundStale();
        break;
      case 2:
        CutGround();
        break;
      default:
        return true;
    }
    for (int p = 0; p < m_.PartCount; ++p) {
      if (m_.Parts[p].kind == kKindGround) return true;
    }
    return false;
  }

 private:
  static constexpr int kPitch = 20, kCells = 10;

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::int32_t Grid(int lo = 0, int hi = kCells) { return kPitch * Pick(lo, hi); }

  // Four terminals and four wire ends at most meet at a point: what the
  // tracer takes in.
  bool TerminalRoom(const PartRecord& part) {
    TerminalList t;
    const int n = PartTerminalPoints(m_, part, t);
    for (int k = 0; k < n; ++k) {
      if (terminals_[{t.points[k].x, t.points[k].y}] >= 4) return false;
    }
    for (int k = 0; k < n; ++k) ++terminals_[{t.points[k].x, t.points[k].y}];
    return true;
  }
  bool WireRoom(SheetPoint a, SheetPoint b) {
    if (ends_[{a.x, a.y}] >= 4 || ends_[{b.x, b.y}] >= 4) return false;
    ++ends_[{a.x, a.y}];
    ++ends_[{b.x, b.y}];
    return true;
  }
  void Append(PartRecord part) {
    part.nets.fill(kNetNoTerminal);
    TerminalList t;
    const int n = PartTerminalPoints(m_, part, t);
    if (!TerminalRoom(part)) return;
    for (int k = 0; k < n; ++k) part.nets[k] = kNetNotTraced;
    part.SetDesignatorNumber(++numbers_[part.kind]);
    m_.Parts[m_.PartCount++] = part;
  }
  void AddPart() {
    PartRecord part;
    constexpr PartKind kKinds[] = {kKindResistor, kKindCapacitor, kKindSwitch, kKindSwitch};
    const int k = Pick(0, 3);
    part.kind = kKinds[k];
    part.variant = k == 3 ? 1 : 0;
    part.x = Grid(1, kCells - 1);
    part.y = Grid(1, kCells - 1);
    part.SetRotation(Pick(0, 3));
    Append(part);
  }
  void AddGround() {
    PartRecord part;
    part.kind = kKindGround;
    part.x = Grid();
    part.y = Grid() + 10;
    Append(part);
  }
  void PutWire(SheetPoint a, SheetPoint b) {
    if (a == b || !WireRoom(a, b)) return;
    if (b.x < a.x || b.y < a.y) std::swap(a, b);
    WireRecord w;
    w.x1 = a.x;
    w.y1 = a.y;
    w.x2 = b.x;
    w.y2 = b.y;
    m_.Wires[m_.WireCount++] = w;
  }
  void AddWire() {
    const SheetPoint a{Grid(), Grid()};
    const std::int32_t to = Grid();
    PutWire(a, Pick(0, 1) ? SheetPoint{to, a.y} : SheetPoint{a.x, to});
  }
  void PutJunction(SheetPoint p) {
    for (int j = 0; j < m_.JunctionCount; ++j) {
      if (m_.Junctions[j].x == p.x && m_.Junctions[j].y == p.y) return;
    }
    m_.Junctions[m_.JunctionCount++] = JunctionRecord{p.x, p.y};
  }
  // From one end of a wire, part of the way along it, with a junction there.
  void AddWireAlong() {
    if (m_.WireCount == 0) return;
    const WireRecord w = m_.Wires[Pick(0, m_.WireCount - 1)];
    const std::int32_t length = (w.x2 - w.x1) + (w.y2 - w.y1);
    if (length < 2 * kPitch) return;
    const std::int32_t part = kPitch * Pick(1, length / kPitch - 1);
    const bool vertical = w.x1 == w.x2;
    const bool from_first = Pick(0, 1) == 0;
    const SheetPoint end = from_first ? SheetPoint{w.x1, w.y1} : SheetPoint{w.x2, w.y2};
    const std::int32_t sign = from_first ? 1 : -1;
    const SheetPoint along =
        vertical ? SheetPoint{end.x, end.y + sign * part} : SheetPoint{end.x + sign * part, end.y};
    PutWire(end, along);
    PutJunction(end);
  }
  void AddJunction() {
    if (m_.WireCount > 0 && Pick(0, 2) > 0) {
      const WireRecord& w = m_.Wires[Pick(0, m_.WireCount - 1)];
      PutJunction(Pick(0, 1) ? SheetPoint{w.x1, w.y1} : SheetPoint{w.x2, w.y2});
    } else {
      PutJunction({Grid(), Grid()});
    }
  }
  void TraceAfresh(CircuitModel& scratch) {
    test::FreshNetShape(m_, scratch);
    for (int p = 0; p < m_.PartCount; ++p) m_.Parts[p].nets = scratch.Parts[p].nets;
    for (int w = 0; w < m_.WireCount; ++w) m_.Wires[w].net = scratch.Wires[w].net;
  }
  // One or two items put on ground that nothing grounds.
  void GroundStale() {
    for (int k = Pick(1, 2); k > 0; --k) {
      if (m_.WireCount > 0 && Pick(0, 1)) {
        m_.Wires[Pick(0, m_.WireCount - 1)].net = kNetGround;
      } else if (m_.PartCount > 0) {
        PartRecord& part = m_.Parts[Pick(0, m_.PartCount - 1)];
        part.nets[Pick(0, part.kind == kKindGround ? 0 : 1)] = kNetGround;
        if (IsClosedSwitch(part)) part.nets[0] = part.nets[1] = kNetGround;
      }
    }
  }
  // Whether taking an item on ground away from `p` leaves how the rest pair
  // there as it was: with a junction, or with one other item there.
  bool LeavesPairsAt(SheetPoint p) {
    PointLinks links;
    CollectPointLinks(m_, links, p.x, p.y, true);
    return links.junction >= 0 || links.wire_count + links.part_count <= 2;
  }
  // One or two items on ground taken away, the rest left as they were. Only
  // where the others at its points keep their pairs: elsewhere the cut would
  // join or part items off ground, whose stored nets the reader keeps.
  void CutGround() {
    for (int k = Pick(1, 2); k > 0; --k) {
      std::vector<int> wires, parts;
      for (int w = 0; w < m_.WireCount; ++w) {
        const WireRecord& r = m_.Wires[w];
        if (r.net == kNetGround && LeavesPairsAt({r.x1, r.y1}) && LeavesPairsAt({r.x2, r.y2})) {
          wires.push_back(w);
        }
      }
      for (int p = 0; p < m_.PartCount; ++p) {
        const auto& nets = m_.Parts[p].nets;
        TerminalList t;
        const int n = PartTerminalPoints(m_, m_.Parts[p], t);
        if (std::all_of(
                nets.begin(), nets.end(),
                [](std::int32_t net) { return net == kNetGround || net == kNetNoTerminal; }) &&
            std::all_of(t.points.begin(), t.points.begin() + n,
                        [this](SheetPoint q) { return LeavesPairsAt(q); })) {
          parts.push_back(p);
        }
      }
      if (!wires.empty() && (parts.empty() || Pick(0, 1))) {
        RemoveWire(m_, wires[Pick(0, static_cast<int>(wires.size()) - 1)]);
      } else if (!parts.empty()) {
        const int p = parts[Pick(0, static_cast<int>(parts.size()) - 1)];
        std::copy(m_.Parts.begin() + p + 1, m_.Parts.begin() + m_.PartCount, m_.Parts.begin() + p);
        --m_.PartCount;
      }
    }
  }

  std::mt19937_64 rng_;
  CircuitModel& m_;
  std::map<std::pair<std::int32_t, std::int32_t>, int> terminals_, ends_;
  std::map<PartKind, int> numbers_;
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

TEST_F(StoredDrawingReadTest, RandomDrawingsReadToTheirNetsAndSaveToAFixedPoint) {
  const std::uint64_t first = EnvNumber("ZB_RANDOM_READ_SEED", 1);
  const std::uint64_t runs =
      EnvNumber("ZB_RANDOM_READ_RUNS", std::getenv("ZB_RANDOM_READ_SEED") ? 1 : 400);
  std::vector<std::uint64_t> failed;
  for (std::uint64_t seed = first; seed < first + runs; ++seed) {
    Rig source;
    RandomStoredDrawing drawing(seed, source.model);
    const bool traced = drawing.Make(scratch_.model);
    SCOPED_TRACE(testing::Message() << "seed " << seed << "\n" << Describe(source.model));
    Rig read;
    ASSERT_TRUE(Read(read, FileOf(writer_.Image(source.model))));
    const Bytes saved = writer_.Image(read.model);
    Rig reread;
    ASSERT_TRUE(Read(reread, FileOf(saved)));
    const bool fixed = writer_.Image(reread.model) == saved;
    const bool nets =
        !traced || test::NetShape(read.model) == test::FreshNetShape(read.model, scratch_.model);
    if (!fixed || !nets) {
      failed.push_back(seed);
      if (failed.size() <= 3) {
        ADD_FAILURE() << (fixed ? "" : "the save does not read back as it is; ")
                      << (nets ? "" : "the nets are not the drawing's; ") << "read:\n"
                      << Describe(read.model);
      }
    }
  }
  std::ostringstream seeds;
  for (const std::uint64_t s : failed) seeds << " " << s;
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << runs << " drawings failed, seeds"
                              << seeds.str();
}

}  // namespace
}  // namespace zb
