// The schematic window's side of the parts library: the tables read at
// set-up, the reader's reload by the function-code word, parts placed with
// the library's defaults, and the colour chooser's colours kept across
// starts.
#include <gtest/gtest.h>

#include <QColor>
#include <QColorDialog>
#include <filesystem>
#include <fstream>

#include "model/part_registration.h"
#include "model/record_text.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class CircuitWinPartsLibrary : public ::testing::Test {
 protected:
  // One folder per test: ctest runs the tests side by side.
  CircuitWinPartsLibrary()
      : dir_(fs::path(ZB_BUILD_DIR) / "circuit_win_parts_library" /
             testing::UnitTest::GetInstance()->current_test_info()->name()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "user");
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    f.documents = dir_ / "docs";
    f.user_library = dir_ / "docs" / "Library";
    f.user = dir_ / "user";
    win_.SetPartsLibraryFolders(f);
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    EXPECT_TRUE(win_.LoadSymbols(false));
  }
  ~CircuitWinPartsLibrary() override { fs::remove_all(dir_); }

  fs::path dir_;
  TCircuitWin win_;
};

TEST_F(CircuitWinPartsLibrary, SetUpReadsTheTablesWithTheLibraryOff) {
  win_.SetupWindow();
  const PartsLibrary& lib = win_.PartsLib();
  EXPECT_GE(lib.Layouts().FindSection("Diod"), 0);
  EXPECT_GE(lib.Sections().FindSection("TrPrm"), 0);
  EXPECT_EQ(win_.Model().PinAttributes.Code(kKindOpAmp, 0), 0);
  // A new circuit's function-code word is 0: no library.
  EXPECT_EQ(lib.ParamLists().SectionCount(), 0);

  // The circuit-file reader reloads by the word of the file it read.
  CircuitWinReaderHost host(win_);
  host.LoadPartsLibrary(kFunctionCodeLibrary);
  EXPECT_EQ(lib.ParamLists().SectionCount(), 7);
  EXPECT_EQ(lib.Library(ModelFamily::kOpAmp).Count(), 3);
  host.LoadPartsLibrary(0);
  EXPECT_EQ(lib.Library(ModelFamily::kOpAmp).Count(), 0);
  win_.KillInstrumentTimers();
}

TEST_F(CircuitWinPartsLibrary, PlacedPartsTakeTheLibrarysDefaults) {
  fs::create_directories(dir_ / "docs");
  std::ofstream(dir_ / "docs" / "default.plb", std::ios::binary)
      << ".Diod.lib\r\n.OpAmp.lib\r\n.\r\n.{MyDiode}\r\nIS 2e-14 c\r\nN 1.5 c\r\n"
         ".{MyAmp}\r\nAV 2e5 c\r\n";
  const struct {
    std::uint32_t word;
    const char* diode_label;
    double is;
    const char* amp_label;
  } cases[] = {{kFunctionCodeLibrary, "{MyDiode}", 2e-14, "{MyAmp}\t11"},
               {0, "{---}", 1e-14, "{---}\t11"}};
  int x = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    win_.LoadPartsLibrary(c.word);
    ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindDiode, x, 100}),
              kRegisterDone);
    const PartRecord& d = win_.Model().Parts[win_.Model().PartCount - 1];
    EXPECT_EQ(RecordText(d.label_text), c.diode_label);
    EXPECT_DOUBLE_EQ(win_.Model().DiodeParams[d.DesignatorNumber() - 1][DiodeParam::IS], c.is);
    ASSERT_EQ(RegisterPart(win_.Model(), -1, false, PartPlacement{kKindOpAmp, x, 300}),
              kRegisterDone);
    const PartRecord& a = win_.Model().Parts[win_.Model().PartCount - 1];
    EXPECT_EQ(RecordText(a.label_text), c.amp_label);
    x += 200;
  }
}

TEST_F(CircuitWinPartsLibrary, CustomColoursSurviveAStart) {
  QColorDialog::setCustomColor(3, QColor(1, 2, 3));
  EXPECT_TRUE(win_.CanClose());
  std::ifstream in(dir_ / "user" / "MkColor.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x01\x02\x03\x00", 4));

  QColorDialog::setCustomColor(3, QColor(9, 9, 9));
  win_.ReadUserColors();
  EXPECT_EQ(QColorDialog::customColor(3), QColor(1, 2, 3));
  // Without the file the chooser keeps what it has.
  fs::remove(dir_ / "user" / "MkColor.dat");
  QColorDialog::setCustomColor(3, QColor(9, 9, 9));
  win_.ReadUserColors();
  EXPECT_EQ(QColorDialog::customColor(3), QColor(9, 9, 9));
}

}  // namespace
}  // namespace zb
