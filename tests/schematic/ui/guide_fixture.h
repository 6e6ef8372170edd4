#pragma once
// Shared pieces of the schematic render tests: the program palette from a
// shipped colour file, the window shown offscreen, a circuit file read into
// it, a folder of the test's own
// under the build folder, a part record as the reader leaves it, and the
// guide circuit built straight into a model.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/color_palette.h"
#include "app/ui/program_palette.h"
#include "common/standard_messages.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_model.h"
#include "model/net_tracing.h"
#include "model/record_text.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb::test {

inline ProgramPalette ShellPalette(const std::string& color_file) {
  PaletteTable table = InitialPalette();
  const std::filesystem::path file = std::filesystem::path(ZB_SOURCE_DATA_DIR) / color_file;
  LoadColorPaletteInto(table, &file, kColorCodeDefault, ColorFileNames(ZB_SOURCE_DATA_DIR));
  return ToProgramPalette(table);
}

// The schematic window on screen (offscreen) at 640 x 480 with the shipped
// symbols and the grey palette; false when it could not be shown.
inline bool ShowSchematicWindow(TCircuitWin& win) {
  StartupStatus = 0;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  if (!win.LoadSymbols(false)) return false;
  win.SetPalette(ShellPalette("GryColor.REF"));
  win.resize(640, 480);
  win.show();
  if (!QTest::qWaitForWindowExposed(&win)) return false;
  win.UpdateScrollRange();
  return true;
}

// A circuit file read into the window by the program's reader, as a
// non-interactive open does.
inline CircuitReadResult ReadCircuitInto(TCircuitWin& win, const std::filesystem::path& file) {
  CircuitWinReaderHost host(win);
  CoursewareHost courseware;
  StoredInstrumentRecords records;
  CircuitFileState state;
  CircuitFileReader reader(win.Model(), records, state, host, courseware);
  return reader.Read(file, false);
}

// An empty folder named by the running test under the build folder's
// `group`, kept afterwards so its pictures can be looked at.
inline std::filesystem::path TestFolder(std::string_view group) {
  const std::filesystem::path folder =
      std::filesystem::path(ZB_BUILD_DIR) / group /
      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A part with untraced terminals and the next designator number of its kind.
inline PartRecord Part(CircuitModel& m, PartKind kind, int x, int y, const char* value) {
  PartRecord p;
  p.kind = kind;
  p.SetDesignatorNumber(m.PartsNum.GetUseNum(kind));
  p.x = x;
  p.y = y;
  p.nets.fill(kNetNoTerminal);
  p.nets[0] = kNetNotTraced;
  if (kind != kKindGround) p.nets[1] = kNetNotTraced;
  SetRecordText(p.value_text, value);
  return p;
}

// The guide circuit: a 5 V supply across 1 kOhm and 2 kOhm to ground, its
// bottom wire cut at the junction as the editor leaves it.
inline void AddGuideCircuit(CircuitModel& m) {
  const PartRecord parts[] = {
      Part(m, kKindDcSupply, 100, 200, "5"),
      Part(m, kKindResistor, 180, 140, "1k"),
      Part(m, kKindResistor, 260, 140, "2k"),
      Part(m, kKindGround, 200, 220, ""),
  };
  for (const PartRecord& p : parts) m.Parts[m.PartCount++] = p;
  const WireRecord wires[] = {
      {80, 140, 80, 200, -1, 0},   {80, 140, 160, 140, -1, 0},  {200, 140, 240, 140, -1, 0},
      {280, 140, 320, 140, -1, 0}, {320, 140, 320, 200, -1, 0}, {120, 200, 200, 200, -1, 0},
      {200, 200, 320, 200, -1, 0}, {200, 200, 200, 220, -1, 0},
  };
  for (const WireRecord& w : wires) m.Wires[m.WireCount++] = w;
  m.Junctions[m.JunctionCount++] = {200, 200};
}

// Every part terminal of the circuit that meets a wire end is joined to it.
inline void TraceWireEnds(CircuitModel& m) {
  std::vector<SheetPoint> ends;
  for (int w = 0; w < m.WireCount; ++w) {
    ends.push_back({m.Wires[w].x1, m.Wires[w].y1});
    ends.push_back({m.Wires[w].x2, m.Wires[w].y2});
  }
  CheckConnections(m, ends);
  m.CircuitChanged = 1;
}

// The guide circuit with its second resistor a capacitor, traced: 1 kOhm
// and 1 uF, a low pass with its corner at 159 Hz. Its input is at (120, 140)
// on the supply, its output at (220, 140) on the capacitor.
inline void MakeGuideLowPass(CircuitModel& m) {
  m.Parts[2].kind = kKindCapacitor;
  SetRecordText(m.Parts[2].value_text, "1u");
  TraceWireEnds(m);
}

}  // namespace zb::test
