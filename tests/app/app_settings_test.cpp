/*
 * Tests ReadAppSettings and WriteAppSettings against an ini file. Each test gets a fresh
 * per-process, per-test folder whose profile file does not exist until something writes it, so a
 * read with nothing written is a first start. The fixture's Set and Get call the profile functions
 * directly. Tests can therefore plant single raw keys and inspect the stored text without going
 * through AppSettings. Fixed window metrics stand in for the screen, so default placements scale
 * from known sizes.
 */
#include "app/app_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/profile_file.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class AppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the tests of one run apart; the process id keeps concurrent runs apart.
    dir_ = fs::temp_directory_path() /
           (std::string("zb_settings_") + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "Zolvery.ini";
    profile_.SetFileName(file_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Set(const char* section, const char* key, const char* value) {
    platform::WriteProfileString(file_, section, key, value);
  }
  std::string Get(const char* section, const char* key) {
    return platform::ReadProfileString(file_, section, key, "<none>");
  }
  std::string FileText() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  fs::path file_;
  TProfile profile_;
  // 4-pixel frames and a 19-pixel caption.
  FixedWindowMetrics big_{1600, 1200, 4, 4, 19};
  // Same frame and caption sizes as big_, on a 1024 x 768 screen.
  FixedWindowMetrics small_{1024, 768, 4, 4, 19};
};

TEST_F(AppSettingsTest, FirstStartDefaults) {
  // With big_, centring 1024 x 768 gives left (1600 - 1024) / 2 = 288 and top (1200 - 768) / 2 =
  // 216.
  const AppSettings s = ReadAppSettings(profile_, big_);
  EXPECT_TRUE(s.first_start);
  // A 1024 x 768 window in the middle of the screen.
  EXPECT_EQ(s.main.normal, (IntRect{288, 216, 1312, 984}));
  EXPECT_EQ(s.main.show_cmd, 1);
  EXPECT_EQ(s.main.max_position, (IntPoint{-1, -1}));
  EXPECT_EQ(s.load_inst_flag, 1);
  EXPECT_EQ(s.cursor_flag, 1);
  EXPECT_EQ(s.free_term_flag, 1);
  EXPECT_EQ(s.grid_small, 10);
  EXPECT_EQ(s.grid_coarse, 60);
  EXPECT_EQ(s.stored_fine, 10);
  EXPECT_EQ(s.stored_coarse, 60);
  EXPECT_EQ(s.color_code, 1);
  EXPECT_EQ(s.print_ratio, 10.0);
  EXPECT_EQ(s.print_instruments_in_place, 1);
  EXPECT_EQ(s.orientation, 1);
  EXPECT_EQ(s.fast_bar, 1);
  EXPECT_EQ(s.tool_bar_rect, IntRect{});
  EXPECT_EQ(s.large_buttons, 1);  // 1600 pixels wide
  EXPECT_EQ(s.display_scale, 10);
  EXPECT_EQ(s.is_new_file, 1);
  EXPECT_EQ(s.win_save_flag, 1);
  // Oscilloscope 2: left = 1600 * 400 / 1024 + 30 = 655 past the frame, top =
  // 1200 * 170 / 768 = 265; width 2 * 4 + 348, height 19 + 2 * 4 + 200.
  const WindowPlacement& osc2 = s.instruments[1].placement;
  // Worked out, that is {943, 481, 1299, 708}.
  EXPECT_EQ(osc2.normal, (IntRect{288 + 655, 216 + 265, 288 + 655 + 356, 216 + 265 + 227}));
  EXPECT_EQ(s.instruments[1].panel_word, 1500);
  // Analyser 1: top = 1200 * 210 / 768 = 328.
  EXPECT_EQ(s.instruments[2].placement.normal.top, 216 + 328);
  // 1600 * 400 / 1024 = 625, the oscilloscope's left without the + 30 used for oscilloscope 2.
  EXPECT_EQ(s.instruments[2].placement.normal.left, 288 + 625);

  const AppSettings small = ReadAppSettings(profile_, small_);
  // The window equals the screen, so centring leaves it at the origin, and 1024 pixels is too
  // narrow for large buttons.
  EXPECT_EQ(small.main.normal, (IntRect{0, 0, 1024, 768}));
  EXPECT_EQ(small.large_buttons, 0);
}

TEST_F(AppSettingsTest, EveryKeyRoundTrips) {
  AppSettings s;
  // The main window's left is 10, so instrument 0's left of 100 is stored below as 90.
  s.main = {0, 3, {1, 2}, {3, 4}, {10, 20, 900, 700}};
  s.load_inst_flag = 0;
  s.load_win_flag = 0;
  s.load_cnt_bar_flag = 0;
  s.cursor_flag = 0;
  s.free_term_flag = 0;
  s.grid_small = 5;
  s.grid_coarse = 50;
  s.stored_fine = 20;
  s.stored_coarse = 80;
  s.color_code = 3;
  s.bmp_color_code = 1;
  s.print_monochrome = 1;
  s.print_ratio = 12;
  s.print_instruments_in_place = 0;
  s.osc_print_enlarge = 1;
  s.frq_print_enlarge = 2;
  s.orientation = 2;
  for (int i = 0; i < kInstrumentPlacementSlots; ++i) {
    // WinOp reads back as panel_word / 100. Analyser 2 (i = 3) packs 2 + 10 + 1500 = 1512, so it
    // stores WinOp 15.
    s.instruments[i] = {{0, 1, {i, i + 1}, {i + 2, i + 3}, {100 + i, 200 + i, 500 + i, 450 + i}},
                        2 + 10 * (i % 2) + 100 * (12 + i)};
  }
  s.floating_bar = 3;
  s.fast_bar = 2;
  s.tool_bar_rect = {1, 2, 301, 32};
  s.parts_bar_rect = {-5, 40, 45, 640};
  s.large_buttons = 0;
  s.display_size_flag = 1;
  s.display_scale = 14;
  s.jis_flag = 1;
  s.zvm_file = ".\\ZvmData\\a.zvm";
  s.zb_intro = ".\\ZvmData\\Doc\\~IntroZb.zvm";
  s.is_new_file = 0;
  s.change_circuit = 1;
  s.temp_file = "~TmpFile.zvm";
  s.temp_change_cir = 1;
  s.win_save_flag = 1;

  int history_writes = 0;
  SettingsWriteContext context;
  // The write calls the page-history hook once.
  context.write_page_history = [&] { ++history_writes; };
  WriteAppSettings(profile_, s, context);
  EXPECT_EQ(history_writes, 1);
  EXPECT_EQ(Get("Start Zolvemberanth", "Current"), "15");
  // Instruments are stored relative to the main window.
  EXPECT_EQ(Get("OscilloScope No.1", "Window.Left"), "90");
  EXPECT_EQ(Get("FrequencyAnalyzer No.2", "WinOp"), "15");
  // Bar rectangles are stored as left, top, width, height: 45 - (-5) = 50 and 640 - 40 = 600.
  EXPECT_EQ(Get("ToolBar", "Parts Icon"), "-5,40,50,600");

  const AppSettings back = ReadAppSettings(profile_, big_);
  // The file now exists, so first_start is the only field that differs from what was written.
  EXPECT_FALSE(back.first_start);
  AppSettings expected = s;
  expected.first_start = false;
  EXPECT_EQ(back, expected);
}

TEST_F(AppSettingsTest, ReadRules) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::function<bool(const AppSettings&)> check;
  };
  // Each case plants one raw key in an otherwise empty file. A minimised show state reads as 1,
  // and the print ratio is clamped to 1..30. A WinOp of 0 or below falls back to 1500, and setting
  // Small alone leaves stored_coarse at its default 60.
  const Case cases[] = {
      {"minimised reads as normal", "Zolvem Beranth", "ShowWindow", "2",
       [](const AppSettings& s) { return s.main.show_cmd == 1; }},
      {"ratio below 1", "Print Set", "Ratio", "0",
       [](const AppSettings& s) { return s.print_ratio == 1.0; }},
      {"ratio above 30", "Print Set", "Ratio", "500",
       [](const AppSettings& s) { return s.print_ratio == 30.0; }},
      {"ratio 12", "Print Set", "Ratio", "12",
       [](const AppSettings& s) { return s.print_ratio == 12.0; }},
      {"WinOp 0", "OscilloScope No.1", "WinOp", "0",
       [](const AppSettings& s) { return s.instruments[0].panel_word == 1500; }},
      {"WinOp negative", "FrequencyAnalyzer No.1", "WinOp", "-3",
       [](const AppSettings& s) { return s.instruments[2].panel_word == 1500; }},
      {"instrument minimised reads as normal", "OscilloScope No.2", "ShowWindow", "2",
       [](const AppSettings& s) { return s.instruments[1].placement.show_cmd == 1; }},
      {"CoarseS follows Small", "Grid Select", "Small", "5",
       [](const AppSettings& s) { return s.stored_fine == 5 && s.stored_coarse == 60; }},
      {"bar rectangle from size", "ToolBar", "Tool Icon", "10,20,30,40",
       [](const AppSettings& s) {
         // Size to edges: 10 + 30 = 40 and 20 + 40 = 60.
         return s.tool_bar_rect == IntRect{10, 20, 40, 60};
       }},
      // Numbers the reader adds, scales or packs are kept within the bound,
      // so nothing overflows here or where they are used.
      {"bar rectangle at the 32-bit limits", "ToolBar", "Tool Icon", "2147483647,0,5,-2147483648",
       [](const AppSettings& s) {
         // Left and height are clamped to the bound before the edges are formed. That gives right
         // = kMaxSettingsMagnitude + 5 and bottom = 0 - kMaxSettingsMagnitude.
         return s.tool_bar_rect == IntRect{kMaxSettingsMagnitude, 0, kMaxSettingsMagnitude + 5,
                                           -kMaxSettingsMagnitude};
       }},
      {"WinOp at the 32-bit limit", "OscilloScope No.1", "WinOp", "2147483647",
       [](const AppSettings& s) {
         return s.instruments[0].panel_word == 100 * kMaxSettingsMagnitude;
       }},
      {"WinLs at the 32-bit limit", "OscilloScope No.2", "WinLs", "2147483647",
       [](const AppSettings& s) {
         // WinOp defaults to 15 here, so together with the case above panel_word comes out as 100
         // * WinOp + WinLs. The 1512 above is WinOp 15 with WinLs 12.
         return s.instruments[1].panel_word == kMaxSettingsMagnitude + 1500;
       }},
      {"instrument left at the 32-bit limit", "FrequencyAnalyzer No.2", "Window.Left", "2147483647",
       [](const AppSettings& s) {
         // Instrument positions are stored relative to the main window, so the read adds the main
         // window's left back on.
         return s.instruments[3].placement.normal.left ==
                kMaxSettingsMagnitude + s.main.normal.left;
       }},
      {"main window at the 32-bit limit", "Zolvem Beranth", "Window.Right", "2147483647",
       [](const AppSettings& s) { return s.main.normal.right == kMaxSettingsMagnitude; }},
      {"fine grid at the 32-bit limit", "Grid Select", "Small", "2147483647",
       [](const AppSettings& s) {
         return s.grid_small == kMaxSettingsMagnitude && s.stored_fine == kMaxSettingsMagnitude;
       }},
      {"standard zoom at the 32-bit limit", "Display Size", "Scale", "-2147483648",
       [](const AppSettings& s) { return s.display_scale == -kMaxSettingsMagnitude; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file before each case leaves every key but the planted one at its default.
    fs::remove(file_);
    Set(c.section, c.key, c.value);
    EXPECT_TRUE(c.check(ReadAppSettings(profile_, big_)));
  }
  fs::remove(file_);
  // Two keys together rather than one: with WindowFlag 2, a stored ShowWindow of 2 reads as 3
  // instead of 1.
  Set("Zolvem Beranth", "ShowWindow", "2");
  Set("Zolvem Beranth", "WindowFlag", "2");
  EXPECT_EQ(ReadAppSettings(profile_, big_).main.show_cmd, 3);
}

TEST_F(AppSettingsTest, FractionalRatioIsWrittenAsItsIntegerPart) {
  AppSettings s;
  s.print_ratio = 10.5;
  WriteAppSettings(profile_, s, {});
  EXPECT_EQ(Get("Print Set", "Ratio"), "10");
}

TEST_F(AppSettingsTest, WithoutSaveStateOnlyTheFlagIsWritten) {
  AppSettings s;
  s.win_save_flag = 0;
  s.stored_fine = 20;
  s.stored_coarse = 80;
  // With an empty context and win_save_flag 0, only the Save Flag key is written, so the grid and
  // window keys stay missing.
  WriteAppSettings(profile_, s, {});
  EXPECT_EQ(Get("Save Flag", "WinSaveFlag"), "0");
  EXPECT_EQ(Get("Grid Select", "Small"), "<none>");
  EXPECT_EQ(Get("Zolvem Beranth", "Window.Left"), "<none>");

  // A guide page keeps its grids: the frame's stored ones, in all four keys.
  SettingsWriteContext guide;
  // With this file_kind_word the grid section is written even though win_save_flag is 0. Current
  // is still not written.
  guide.file_kind_word = 4526;
  WriteAppSettings(profile_, s, guide);
  EXPECT_EQ(Get("Grid Select", "Small"), "20");
  EXPECT_EQ(Get("Grid Select", "Coarse"), "80");
  EXPECT_EQ(Get("Grid Select", "CoarseS"), "20");
  EXPECT_EQ(Get("Grid Select", "CoarseB"), "80");
  EXPECT_EQ(Get("Start Zolvemberanth", "Current"), "<none>");
}

TEST_F(AppSettingsTest, NewCircuitWritesNoFileNames) {
  AppSettings s;
  s.is_new_file = 1;
  s.zvm_file = ".\\x.zvm";
  SettingsWriteContext guide;
  guide.file_kind_word = 4526;
  // With is_new_file set, ZvmFile is written empty even though zvm_file holds a name.
  WriteAppSettings(profile_, s, guide);
  EXPECT_EQ(Get("Start Zolvemberanth", "ZvmFile"), "");
  EXPECT_EQ(Get("Start Zolvemberanth", "Current"), "45");
}

}  // namespace
}  // namespace zb
