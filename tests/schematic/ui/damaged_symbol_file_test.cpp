// A symbol file edited by hand may declare sections without variants, which
// the reader accepts. A circuit holding every kind is then painted in every
// mode, with its selection and open-pin marks, and its terminals, placing
// outline and LED lamp asked for: nothing may step past the empty symbols.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "platform/message_box_recorder.h"
#include "schematic/symbol_drawing.h"
#include "schematic/symbol_file.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// The shipped file with every section's variant count (the line after its
// stroke counts) set to 0.
std::string WithoutVariants(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::istringstream lines(text);
  std::string out, line;
  int after_marker = -1;
  while (std::getline(lines, line)) {
    if (line.find("<<") != std::string::npos)
      after_marker = 0;
    else if (after_marker >= 0)
      ++after_marker;
    out += after_marker == 2 ? std::string("0") : line;
    out += '\n';
  }
  return out;
}

class DamagedSymbolFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("zb_damaged_symbols_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         (GetParam() ? "_jis" : "_std"));
    fs::create_directories(dir_);
    const std::string name(SymbolFileName(GetParam()));
    std::ofstream(dir_ / name, std::ios::binary)
        << WithoutVariants(fs::path(ZB_SOURCE_DATA_DIR) / name);
    StartupStatus = 0;
    win_.SetSymbolFolder(dir_);
    ASSERT_TRUE(win_.LoadSymbols(GetParam()));
    win_.SetPalette(test::ShellPalette("DspColor.REF"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  TCircuitWin win_;
};

TEST_P(DamagedSymbolFileTest, EveryKindIsSkippedWhereItHasNoVariants) {
  const SymbolStore& symbols = win_.Symbols();
  ASSERT_EQ(symbols.PartSymbol(kKindLed)->variant_count, 0);
  ASSERT_FALSE(symbols.PartSymbol(kKindLed)->stroke_counts.empty());
  EXPECT_TRUE(symbols.main[kSymbolJunction].Empty());

  CircuitModel& m = win_.Model();
  test::AddGuideCircuit(m);
  for (PartKind k = kFirstPartKind; k < kFirstPartKind + kSymbolPartCount; ++k) {
    const int i = k - kFirstPartKind;
    PartRecord p = test::Part(m, k, 60 + 60 * (i % 10), 300 + 60 * (i / 10), "1 2");
    p.SetRotation(i % 4);
    p.variant = i % 3;
    m.Parts[m.PartCount++] = p;
  }
  m.ScopeProbes[0] = ProbeSlot{120, 200, 1, {}};
  m.AnalyzerProbes[0] = ProbeSlot{200, 140, 1, {}};
  m.TesterProbes[0] = ProbeSlot{320, 170, 1, {}};

  for (int i = 0; i < m.PartCount; ++i) {
    const PartRecord& p = m.Parts[static_cast<std::size_t>(i)];
    SCOPED_TRACE(p.kind);
    TerminalList t;
    EXPECT_EQ(PartTerminals(symbols, p, t), -1);
    EXPECT_EQ(t.count, 0);
    EXPECT_TRUE(PartDrawCommands(symbols, p, {}, 10).empty());
    SymbolPoint lamp[3];
    EXPECT_FALSE(LedLampTriangle(symbols, p, lamp));
    // No pin stubs from decorations that have no points either.
    EXPECT_EQ(GhostStrokeCounts(symbols, p.kind), symbols.PartSymbol(p.kind)->stroke_counts);
  }

  win_.Decorations().OpenPins().enabled = true;
  win_.ToggleOpenPinMarks();
  const IntRect sheet{0, 0, 700, 800};
  for (PaintMode mode :
       {PaintMode::kScreen, PaintMode::kPrint, PaintMode::kClipboard, PaintMode::kButtonBack}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const QImage image = win_.RenderSheet(sheet, 10, mode, false);
    // The wires still show: only the symbols are gone.
    EXPECT_NE(image.pixelColor(119, 139), image.pixelColor(5, 5));
  }

  // The whole circuit selected, redrawn and dragged.
  m.SelectionActive = true;
  m.SelectedPartCount = m.PartCount;
  m.SelectedParts.assign(m.SelectedParts.size(), 0);
  for (int i = 0; i < m.PartCount; ++i) {
    m.SelectedParts[static_cast<std::size_t>(i)] = i;
    m.PartCopy[static_cast<std::size_t>(i)] = m.Parts[static_cast<std::size_t>(i)];
  }
  QImage image(700, 800, QImage::Format_RGB32);
  QPainter painter(&image);
  win_.DrawSelection(painter, -1);
  win_.DrawSelection(painter, 0);
  win_.RenderSheet(sheet, 10, PaintMode::kDragOverlay, false);
}

INSTANTIATE_TEST_SUITE_P(BothSets, DamagedSymbolFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Jis" : "Standard"; });

}  // namespace
}  // namespace zb
