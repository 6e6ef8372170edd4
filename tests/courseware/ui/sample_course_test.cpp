// The two-page sample course delivered with the program
// ("ZvmData/Doc/Course") is written by the program's own circuit-file writer
// from the sheet objects' stored forms. This test builds it and compares it
// with the delivered files; with ZB_WRITE_COURSE=1 in the environment it
// writes them instead. Opened in the schematic window, a page makes every
// object and saves them as they were read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/circuit_save.h"
#include "common/byte_stream.h"
#include "common/relative_path.h"
#include "common/standard_messages.h"
#include "companion/file_save.h"
#include "courseware/sheet_object_record.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/input_text.h"
#include "courseware/ui/simple_win.h"
#include "model/circuit_file_fixture.h"
#include "model/part_kind.h"
#include "model/part_registration.h"
#include "platform/global_memory.h"
#include "platform/paths.h"
#include "schematic/symbol_file.h"
#include "schematic/symbol_store.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_pages.h"
#include "schematic/ui/guide_fixture.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Resolved from ZB_SOURCE_DATA_DIR, so both the comparison and the writing with ZB_WRITE_COURSE=1
// work on the files in the source tree, not under the build folder.
const fs::path kCourse = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "Course";

// A model host with no owner window whose part geometry comes from the shipped symbol file, so a
// CircuitModel can be built and written without a schematic window.
class CourseHost : public ModelHost {
 public:
  // symbols_ is declared before geometry_, so the store exists when the geometry is built over it;
  // the file is read into it afterwards.
  CourseHost() : geometry_(symbols_) {
    // A failed read is recorded as a test failure but does not stop construction; the page is then
    // written with whatever the store holds.
    EXPECT_TRUE(ReadSymbolFile(symbols_, ZB_SOURCE_DATA_DIR, false));
  }
  const void* OwnerWindow() const override { return nullptr; }
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  SymbolStore symbols_;
  SymbolPartGeometry geometry_;
};

// For text and answer boxes the record carries the default text font with strike_out set to
// kTransientFontBit; every other kind keeps the record's default font. The rectangle is in sheet
// units.
SheetObjectWithText Entry(std::int32_t kind, IntRect rect, std::string text) {
  SheetObjectRecord r;
  r.rect = rect;
  if (kind == kKindTextBox || kind == kKindAnswerBox) {
    r.font = DefaultTextFont();
    r.font.strike_out = kTransientFontBit;
  }
  return {kind, r.ToImage(), std::move(text)};
}

// Only caption and command are set; every other button field keeps its ButtonFields default, so
// the stored text changes if those defaults do.
std::string ButtonText(const char* caption, const char* command) {
  ButtonFields b;
  b.caption = caption;
  b.command = command;
  return FormatButtonText(b, false, "");
}

// Page 1 explains a transistor stage; page 2 asks back. Texts in CP932.
std::vector<SheetObjectWithText> PageObjects(int page) {
  // The order is the sheet's object order: the reading test compares the saved tables with this
  // list index by index.
  std::vector<SheetObjectWithText> o;
  if (page == 1) {
    o.push_back(Entry(
        kKindTextBox, {40, 20, 300, 44},
        FormatTextObjectText(
            {"Page 1: a transistor\r\nIts curves are shown on the right.", true, "0,0,128", 0},
            false)));
    // The picture path is relative to the page's folder; the reading test expects it written back
    // relative to the folder then current.
    o.push_back(Entry(kKindPicture, {40, 60, 104, 100}, FormatPictureText({1, ".\\course.bmp"})));
    o.push_back(
        Entry(kKindTextBox, {40, 120, 220, 132},
              FormatTextObjectText({"Current gain of Q1 (hFE)?", true, "0,0,0", 0}, false)));
    o.push_back(Entry(kKindAnswerBox, {230, 118, 280, 134},
                      FormatTextObjectText({"", true, "Q1", 0}, true)));
    // Default graph fields; the rectangle is 120 wide (320 to 440) and 100 high (20 to 120), the
    // pane size in units that graph boxes store.
    o.push_back(Entry(kKindGraph, {320, 20, 440, 120}, FormatGraphText({})));
    // The command loads page 2 relative to the page's folder; the navigation test finds this
    // button by its caption.
    o.push_back(
        Entry(kKindCommandButton, {380, 200, 436, 226}, ButtonText("Next", "Load .\\page2.zvm")));
  } else {
    o.push_back(Entry(kKindTextBox, {40, 20, 300, 32},
                      FormatTextObjectText({"Page 2: well done.", true, "0,0,0", 0}, false)));
    // Return takes the last page off the history, which the navigation test checks by an empty
    // history afterwards.
    o.push_back(Entry(kKindCommandButton, {40, 200, 96, 226}, ButtonText("Return", "Return")));
  }
  return o;
}

// Writes one page through FileSave: a fresh model over CourseHost, a transistor on page 1 only, a
// fixed window placement and the page's sheet objects, then copies the written bytes out of the
// global block.
std::vector<std::uint8_t> PageImage(int page) {
  CourseHost host;
  auto model = std::make_unique<CircuitModel>(host);
  EXPECT_TRUE(model->IsComplete());
  if (page == 1) {
    // Right of the graph box, whose pane with its scales stands wider than
    // its 120 x 100 units.
    EXPECT_EQ(RegisterPart(*model, -1, false, PartPlacement{kKindNpn, 520, 150}), kRegisterDone);
  }
  // The placement is part of the written file, so changing it changes the delivered bytes and the
  // comparison fails until the files are written again.
  WindowPlacement placement;
  placement.normal = {128, 128, 1152, 896};
  CircuitSaveRecord record(model.get(), placement);
  record.Tables().UseSheetObjects(PageObjects(page));
  // FileSave writes into this preallocated block and returns the length it wrote.
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&record.Get(), &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  // A length of zero or less leaves the vector empty, which the comparison test's check for more
  // than 100 bytes then rejects.
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

// A 64 x 40 24-bit picture: one period of a sine on a grid.
std::vector<std::uint8_t> CoursePicture() {
  // Rows are padded to a multiple of four bytes: 64 pixels × 3 = 192 bytes, already a multiple, so
  // row is 192, no padding is added and the pixel data is 192 × 40 = 7680 bytes.
  const int w = 64, h = 40, row = (w * 3 + 3) / 4 * 4;
  ByteWriter out;
  // The 14-byte file header: signature, file size (54 + 7680 = 7734), a reserved zero, and 54 as
  // the offset of the pixel data.
  out.U8('B');
  out.U8('M');
  out.U32(54 + row * h);
  out.U32(0);
  out.U32(54);
  // The 40-byte info header: width, a positive height so rows are stored bottom-up, one plane, 24
  // bits, no compression, the data size, 2835 pixels per metre each way and no palette colours.
  out.U32(40);
  out.I32(w);
  out.I32(h);
  out.U16(1);
  out.U16(24);
  out.U32(0);
  out.U32(row * h);
  out.U32(2835);
  out.U32(2835);
  out.U32(0);
  out.U32(0);
  // The bottom row goes out first, so y still counts from the top of the picture. Later rules win:
  // grid lines every 8 pixels, then the black border, then the wave, each written as blue, green,
  // red.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      // For example x = 16 gives sin(π/2) = 1 and wave = 6, near the top; x = 0 gives 20, the
      // middle row. The test below draws it three rows thick.
      const int wave = 20 - static_cast<int>(std::lround(14 * std::sin(x * 2 * M_PI / w)));
      std::uint8_t b = 255, g = 255, r = 255;
      if (x % 8 == 0 || y % 8 == 0) b = g = r = 224;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) b = g = r = 0;
      if (std::abs(y - wave) <= 1) b = 192, g = 64, r = 0;
      out.U8(b);
      out.U8(g);
      out.U8(r);
    }
    out.Zeros(static_cast<std::size_t>(row - w * 3));
  }
  return out.out();
}

// A missing file yields an empty vector, so the comparison fails for that file rather than
// stopping the test.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleCourse, DeliveredFilesAreTheWritersImages) {
  const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
      {"page1.zvm", PageImage(1)}, {"page2.zvm", PageImage(2)}, {"course.bmp", CoursePicture()}};
  const char* w = std::getenv("ZB_WRITE_COURSE");
  for (const auto& [name, image] : files) {
    SCOPED_TRACE(name);
    ASSERT_GT(image.size(), 100u);
    // Only the exact value "1" writes; the comparison still runs afterwards, so the freshly
    // written file is read back and must match.
    if (w && std::string(w) == "1") {
      std::ofstream(kCourse / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(image.data()),
                 static_cast<std::streamsize>(image.size()));
    }
    EXPECT_EQ(ReadBytes(kCourse / name), image);
  }
}

TEST(SampleCourse, PagesOpenWithEveryObjectAndSaveThemAsRead) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  win.SetPalette(test::ShellPalette("GryColor.REF"));
  win.resize(640, 480);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  CoursewareContext context;
  // The base folder is deliberately not the course folder, so paths read relative to the page must
  // come out relative to another folder on saving.
  context.base_folder = [] { return std::string("\\elsewhere"); };
  CoursewareSheet sheet(win, std::move(context));
  sheet.Install();
  StoredInstrumentRecords records;
  CircuitFileState state;
  test::FakeReaderHost host(win.Model());
  CircuitFileReader reader(win.Model(), records, state, host, sheet);
  for (const int page : {1, 2}) {
    SCOPED_TRACE(page);
    const fs::path file = kCourse / ("page" + std::to_string(page) + ".zvm");
    ASSERT_EQ(reader.Read(file, false), CircuitReadResult::kRead);
    // Posted events and the idle pass run before the save tables are taken from the sheet.
    QApplication::processEvents();
    sheet.IdleAll();
    const std::vector<SheetObjectWithText> expected = PageObjects(page);
    // The page's own folder resolves its picture; the save writes it
    // relative to the folder of the circuit then current.
    const std::string folder = platform::NativeToStored(kCourse.string());
    FileSaveTables tables;
    sheet.FillSave(tables);
    ASSERT_EQ(tables.sheet_objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const SheetObjectWithText& got = tables.sheet_objects[i];
      EXPECT_EQ(got.kind, expected[i].kind);
      std::string want = expected[i].text;
      if (got.kind == kKindPicture) {
        // Read against the page's folder, written against the current one.
        std::string absolute = folder + "\\course.bmp";
        // The expected text is built as the save does it: the absolute path made relative to the
        // current base folder.
        MakeRelativePath(absolute, "\\elsewhere");
        want = "1 " + absolute;
        auto* picture = dynamic_cast<TInputText*>(sheet.Objects()[i]);
        ASSERT_NE(picture, nullptr);
        // A 64 × 40 picture shows the file was found relative to the page's folder, even though
        // the base folder differs.
        EXPECT_EQ(picture->Picture().size(), QSize(64, 40));
      }
      if (got.kind == kKindCommandButton && page == 1) {
        std::string absolute = folder + "\\page2.zvm";
        MakeRelativePath(absolute, "\\elsewhere");
        want = ButtonText("Next", ("Load " + absolute).c_str());
      }
      EXPECT_EQ(got.text, want);
      const IntRect want_rect = SheetObjectRecord::FromImage(expected[i].record).rect;
      const IntRect got_rect = SheetObjectRecord::FromImage(got.record).rect;
      // A text box takes its size from its text in the fonts at hand.
      EXPECT_EQ(got_rect.left, want_rect.left);
      EXPECT_EQ(got_rect.top, want_rect.top);
      // Records are compared whole for every kind but text boxes, whose size depends on the fonts
      // at hand; for those only the top-left corner is checked above.
      if (got.kind != kKindTextBox) {
        EXPECT_EQ(got.record, expected[i].record);
      }
    }
  }
  // Neither page may raise a message box while being read or saved.
  EXPECT_TRUE(boxes.boxes().empty());
}

// A learner clicks Next on page 1 and Return on page 2, as the program
// opens pages: relative to the user folder, the page left on the history.
TEST(SampleCourse, NextAndReturnMoveBetweenThePages) {
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  win.SetPalette(test::ShellPalette("GryColor.REF"));
  win.resize(640, 480);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
  const std::string course = platform::NativeToStored(kCourse.string());
  CoursewareContext context;
  // Here the base folder is the course folder itself, so the stored relative paths resolve to the
  // delivered pages.
  context.base_folder = [&course] { return course; };
  CoursewareSheet sheet(win, std::move(context));
  sheet.Install();
  StoredInstrumentRecords records;
  CircuitFileState state;
  test::FakeReaderHost host(win.Model());
  CircuitFileReader reader(win.Model(), records, state, host, sheet);
  std::string current;
  std::vector<std::string> history;
  CircuitWinPages::Navigation pages;
  pages.user_folder = [] { return kCourse; };
  pages.stored_user_folder = [&course] { return course; };
  pages.current_file = [&current] { return current; };
  // Makes the stored path absolute against the course folder and reads it; current changes only
  // when the read succeeds.
  pages.open_page = [&](std::string_view stored) {
    std::string path(stored);
    MakeAbsolutePath(path, course);
    if (reader.Read(platform::StoredToNative(path), false) != CircuitReadResult::kRead) {
      return false;
    }
    current = path;
    return true;
  };
  pages.push_page = [&history](std::string_view page) { history.emplace_back(page); };
  // The history works as a stack; popping an empty history reports failure and leaves page
  // untouched.
  pages.pop_page = [&history](std::string& page) {
    if (history.empty()) return false;
    page = history.back();
    history.pop_back();
    return true;
  };
  pages.history_count = [&history] { return static_cast<int>(history.size()); };
  win.Pages().SetNavigation(std::move(pages));
  // Finds the command button with the given caption after an idle pass, checks it is usable and
  // clicks its centre; without a match it adds a failure and carries on.
  const auto click = [&](const char* caption) {
    QApplication::processEvents();
    sheet.IdleAll();
    for (SimpleWin* o : sheet.Objects()) {
      auto* button = dynamic_cast<TInputText*>(o);
      if (!button || o->WindowId() != kKindCommandButton || button->Button().caption != caption) {
        continue;
      }
      button->grab();
      EXPECT_TRUE(button->IsUsable()) << caption;
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
      QApplication::processEvents();
      return;
    }
    ADD_FAILURE() << "no button " << caption;
  };
  // Page 1 is opened by its stored relative path; Next then leaves exactly that string on the
  // history.
  ASSERT_TRUE(win.Pages().OpenPage(".\\page1.zvm"));
  click("Next");
  EXPECT_EQ(current, course + "\\page2.zvm");
  EXPECT_EQ(history, std::vector<std::string>{".\\page1.zvm"});
  // Return takes page 1 off the history and reopens it, so the history ends empty.
  click("Return");
  EXPECT_EQ(current, course + "\\page1.zvm");
  EXPECT_TRUE(history.empty());
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zb
