/*
 * Reads the program's settings from a TProfile into AppSettings and writes them back, calling
 * SetSection before each group of keys. ReadAppSettings reads the main window placement first,
 * because each instrument window's rectangle is stored relative to the main window's top-left
 * corner. WriteAppSettings subtracts that same corner, so a read after a write gives back the same
 * absolute rectangles. Every number that is later added, scaled or packed passes through Bounded.
 * Writing is gated by win_save_flag: when it is zero, only a guide page's grids are written. The
 * save flag itself is written in every case.
 */
#include "app/app_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_ids.h"
#include "common/text_scan.h"

namespace zb {
namespace {

constexpr const char* kMainSection = "Zolvem Beranth";
// Section names in slot order. ReadInstrument and WriteAppSettings index this array by slot, so it
// needs one entry for each of the kInstrumentPlacementSlots slots.
constexpr const char* kInstrumentSections[kInstrumentPlacementSlots] = {
    "OscilloScope No.1", "OscilloScope No.2", "FrequencyAnalyzer No.1", "FrequencyAnalyzer No.2"};

// Keeps a hand-edited value within plus or minus 1,000,000. Sums such as left + width, and the
// product 100 * op, then stay far inside the int32 range: 100 * 1,000,000 is 1e8.
std::int32_t Bounded(std::int32_t v) {
  return std::clamp(v, -kMaxSettingsMagnitude, kMaxSettingsMagnitude);
}

// The default passes through Bounded too, so a default outside the range would also be clamped.
std::int32_t GetBoundedInt(TProfile& p, const char* key, std::int32_t default_value) {
  return Bounded(p.GetInt(key, default_value));
}

// Up to `count` comma-separated integers; missing ones read as 0.
std::vector<std::int32_t> ParseInts(std::string_view text, std::size_t count) {
  // Zero-filled up front, so a short text leaves the remaining entries at 0.
  std::vector<std::int32_t> values(count, 0);
  std::size_t pos = 0;
  // pos can reach text.size() only after a trailing comma; substr(pos) is then empty but still a
  // valid call. Example: "5,7" with count 4 reads 5, then 7, finds no further comma, and returns
  // {5,7,0,0}.
  for (std::size_t i = 0; i < count && pos <= text.size(); ++i) {
    values[i] = LeadingInt(text.substr(pos));
    const std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return values;
}

IntPoint ReadPair(TProfile& p, const char* key, const char* default_text) {
  // Unlike the rectangle keys, the pair is not passed through Bounded.
  const auto v = ParseInts(p.GetString(key, default_text), 2);
  return {v[0], v[1]};
}

void WritePair(TProfile& p, const char* key, IntPoint pt) {
  char text[32];
  // Two int32 values with signs and a comma take at most 23 characters plus the terminator, so 32
  // bytes cannot truncate.
  std::snprintf(text, sizeof text, "%d,%d", pt.x, pt.y);
  p.WriteString(key, text);
}

// "left,top,width,height" into a rectangle; an absent key is the empty one.
IntRect ReadBarRect(TProfile& p, const char* key) {
  const auto v = ParseInts(p.GetString(key, "0,0,0,0"), 4);
  // Each of the four parts is clamped on its own, so right and bottom stay within 2,000,000 in
  // magnitude. Example: "10,20,300,40" gives left 10, top 20, right 310, bottom 60.
  const std::int32_t left = Bounded(v[0]), top = Bounded(v[1]);
  return {left, top, left + Bounded(v[2]), top + Bounded(v[3])};
}

void WriteBarRect(TProfile& p, const char* key, const IntRect& r) {
  char text[64];
  // Writes width and height rather than right and bottom, the inverse of ReadBarRect, so in-range
  // rectangles survive a round trip.
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.Width(), r.Height());
  p.WriteString(key, text);
}

// Only the normal rectangle is made relative to origin; the icon and maximised positions are
// written as they are. The main window passes {0,0}.
void WritePlacementKeys(TProfile& p, const WindowPlacement& w, IntPoint origin) {
  p.WriteInt("Window.Left", w.normal.left - origin.x);
  p.WriteInt("Window.Top", w.normal.top - origin.y);
  p.WriteInt("Window.Right", w.normal.right - origin.x);
  p.WriteInt("Window.Bottom", w.normal.bottom - origin.y);
  WritePair(p, "Window.IconPosition", w.min_position);
  WritePair(p, "Window.MaxPosition", w.max_position);
  p.WriteInt("ShowWindow", w.show_cmd);
  p.WriteInt("WindowFlag", w.flags);
}

WindowPlacement ReadMainPlacement(TProfile& p, const WindowMetrics& m, bool& first_start) {
  p.SetSection(kMainSection);
  WindowPlacement w;
  w.normal = {GetBoundedInt(p, "Window.Left", -1), GetBoundedInt(p, "Window.Top", -1),
              GetBoundedInt(p, "Window.Right", -1), GetBoundedInt(p, "Window.Bottom", -1)};
  // A rectangle that is all -1, whether absent or written that way, counts as a first start and is
  // replaced below.
  first_start =
      w.normal.left == -1 && w.normal.top == -1 && w.normal.right == -1 && w.normal.bottom == -1;
  if (first_start) {
    const int cx = m.ScreenWidth(), cy = m.ScreenHeight();
    // The window is centred at 1024 x 768 on a larger screen, and fills the screen otherwise.
    // Example: on 1920 x 1080 it becomes 448,156 to 1472,924; on 800 x 600 it becomes 0,0 to
    // 800,600.
    w.normal.left = cx > 1024 ? cx / 2 - 512 : 0;
    w.normal.top = cy > 768 ? cy / 2 - 384 : 0;
    w.normal.right = cx > 1024 ? w.normal.left + 1024 : cx;
    w.normal.bottom = cy > 768 ? w.normal.top + 768 : cy;
  }
  w.min_position = ReadPair(p, "Window.IconPosition", "0,0");
  w.max_position = ReadPair(p, "Window.MaxPosition", "-1,-1");
  // flags is read before show_cmd is adjusted, because the minimised case below chooses between
  // maximised and normal from it.
  w.flags = p.GetInt("WindowFlag", 0);
  w.show_cmd = p.GetInt("ShowWindow", kShowNormal);
  // The program never starts minimised.
  if (w.show_cmd == kShowMinimized) {
    w.show_cmd = w.flags == kPlacementRestoreToMaximized ? kShowMaximized : kShowNormal;
  }
  return w;
}

// Absent keys fall back to the default placement, converted to offsets from the main window's
// corner, so an empty section yields exactly DefaultInstrumentPlacement.
InstrumentPlacement ReadInstrument(TProfile& p, int slot, const IntRect& main_normal,
                                   const WindowMetrics& m) {
  p.SetSection(kInstrumentSections[slot]);
  const InstrumentPlacement d = DefaultInstrumentPlacement(slot, main_normal, m);
  const IntPoint origin{main_normal.left, main_normal.top};
  InstrumentPlacement ip;
  WindowPlacement& w = ip.placement;
  w.normal.left = GetBoundedInt(p, "Window.Left", d.placement.normal.left - origin.x) + origin.x;
  w.normal.top = GetBoundedInt(p, "Window.Top", d.placement.normal.top - origin.y) + origin.y;
  // A missing Right is derived from the left just read (348 plus two frame borders), not from the
  // default's right; Bottom below does the same with the caption and 200.
  w.normal.right = GetBoundedInt(p, "Window.Right",
                                 (w.normal.left - origin.x) + m.FrameBorderWidth() * 2 + 348) +
                   origin.x;
  w.normal.bottom = GetBoundedInt(p, "Window.Bottom",
                                  (w.normal.top - origin.y) + m.CaptionHeight() +
                                      m.FrameBorderHeight() * 2 + 200) +
                    origin.y;
  w.min_position = ReadPair(p, "Window.IconPosition", "0,0");
  w.max_position = ReadPair(p, "Window.MaxPosition", "0,0");
  w.show_cmd = p.GetInt("ShowWindow", kShowNormal);
  if (w.show_cmd == kShowMinimized) w.show_cmd = kShowNormal;
  w.flags = p.GetInt("WindowFlag", 0);
  const std::int32_t ls = GetBoundedInt(p, "WinLs", 0);
  const std::int32_t sp = GetBoundedInt(p, "WinSp", 0);
  std::int32_t op = GetBoundedInt(p, "WinOp", kWinOpDefault);
  // A zero or negative op is replaced by the default, so an unpacked panel word never yields an op
  // of 0 or less.
  if (op <= 0) op = kWinOpDefault;
  // Packs the three keys into decimal places. Example: ls 2, sp 3, op 7 gives 732, which
  // WriteAppSettings splits back into 2, 3 and 7.
  ip.panel_word = ls + 10 * sp + 100 * op;
  return ip;
}

}  // namespace

// Scales a position laid out for 1024 x 768 to the screen and adds the main window's top-left
// corner. The second window of each kind is shifted 30 pixels to the right. Example: on 1920 x
// 1080 the left edge is 750 + 30 * i, and the top edge is 239 for an oscilloscope or 295 for an
// analyser. The size is a 348 x 200 client area plus frame and caption.
InstrumentPlacement DefaultInstrumentPlacement(int slot, const IntRect& main_normal,
                                               const WindowMetrics& m) {
  const int cx = m.ScreenWidth(), cy = m.ScreenHeight();
  const int i = slot % kInstrumentSlotsPerKind;
  const bool analyser = slot >= kInstrumentSlotsPerKind;
  InstrumentPlacement ip;
  WindowPlacement& w = ip.placement;
  w.max_position = {0, 0};
  w.normal.left = static_cast<std::int32_t>(cx * 400.0 / 1024.0) + 30 * i + main_normal.left;
  w.normal.top =
      static_cast<std::int32_t>(cy * (analyser ? 210.0 : 170.0) / 768.0) + main_normal.top;
  w.normal.right = w.normal.left + 2 * m.FrameBorderWidth() + 348;
  w.normal.bottom = w.normal.top + m.CaptionHeight() + 2 * m.FrameBorderHeight() + 200;
  ip.panel_word = 100 * kWinOpDefault;
  return ip;
}

AppSettings ReadAppSettings(TProfile& p, const WindowMetrics& m) {
  AppSettings s;
  // This must come first: ReadInstrument below needs s.main.normal as its origin.
  s.main = ReadMainPlacement(p, m, s.first_start);

  p.SetSection("LoadInstrument Flag");
  s.load_inst_flag = p.GetInt("LoadInstFlag", 1);
  p.SetSection("LoadControlBar Flag");
  s.load_cnt_bar_flag = p.GetInt("LoadCntBarFlag", 1);
  p.SetSection("Mouse Cursor Flag");
  s.cursor_flag = p.GetInt("CursorFlag", 1);
  p.SetSection("FreeTerm Flag");
  s.free_term_flag = p.GetInt("FreeTermFlag", 1);
  p.SetSection("LoadWindow Flag");
  s.load_win_flag = p.GetInt("LoadWinFlag", 1);

  p.SetSection("Grid Select");
  s.grid_small = GetBoundedInt(p, "Small", 10);
  s.grid_coarse = GetBoundedInt(p, "Coarse", 60);
  // When CoarseS or CoarseB is missing, it takes the grid value just read.
  s.stored_fine = GetBoundedInt(p, "CoarseS", s.grid_small);
  s.stored_coarse = GetBoundedInt(p, "CoarseB", s.grid_coarse);

  p.SetSection("Color Select");
  s.color_code = p.GetInt("FileNameCode", kColorCodeDefault);
  s.bmp_color_code = p.GetInt("BmpColorCode", 0);

  p.SetSection("Print Set");
  s.print_monochrome = p.GetInt("B/W Flag", 0);
  // A ratio outside what printing can use would scale the page away.
  s.print_ratio = std::clamp(p.GetInt("Ratio", 10), kPrintRatioMin, kPrintRatioMax);
  s.print_instruments_in_place = p.GetInt("Inst Flag", 1);
  s.osc_print_enlarge = p.GetInt("OSC Flag", 0);
  s.frq_print_enlarge = p.GetInt("FRQ Flag", 0);
  s.orientation = p.GetInt("Orientation", 1);

  p.SetSection("ToolBar");
  s.fast_bar = p.GetInt("FastBar", 1);
  s.floating_bar = p.GetInt("FloatingBar", 0);
  s.tool_bar_rect = ReadBarRect(p, "Tool Icon");
  s.parts_bar_rect = ReadBarRect(p, "Parts Icon");

  // Each ReadInstrument call selects its own section, so the ToolBar section does not carry over
  // into it.
  for (int slot = 0; slot < kInstrumentPlacementSlots; ++slot) {
    s.instruments[static_cast<std::size_t>(slot)] = ReadInstrument(p, slot, s.main.normal, m);
  }

  p.SetSection("Button Size");
  // A missing key turns on large buttons for screens at least 1600 pixels wide.
  s.large_buttons = p.GetInt("Flag", m.ScreenWidth() >= 1600 ? 1 : 0);
  p.SetSection("Display Size");
  s.display_size_flag = p.GetInt("Flag", 0);
  s.display_scale = GetBoundedInt(p, "Scale", 10);
  p.SetSection("JIS Flag");
  s.jis_flag = p.GetInt("JIS", 0);

  p.SetSection("Start Zolvemberanth");
  s.zvm_file = p.GetString("ZvmFile");
  s.zb_intro = p.GetString("ZbIntro");
  s.is_new_file = p.GetInt("IsNewFile", 1);
  s.change_circuit = p.GetInt("ChangeCircuit", 0);
  s.temp_file = p.GetString("TempFile");
  s.temp_change_cir = p.GetInt("TempChangeCir", 0);

  p.SetSection("Save Flag");
  s.win_save_flag = p.GetInt("WinSaveFlag", 1);
  return s;
}

void WriteAppSettings(TProfile& p, const AppSettings& s, const SettingsWriteContext& context) {
  if (s.win_save_flag != 0) {
    p.SetSection(kMainSection);
    WritePlacementKeys(p, s.main, {0, 0});
    p.SetSection("LoadInstrument Flag");
    p.WriteInt("LoadInstFlag", s.load_inst_flag);
    p.SetSection("LoadWindow Flag");
    p.WriteInt("LoadWinFlag", s.load_win_flag);
    p.SetSection("LoadControlBar Flag");
    p.WriteInt("LoadCntBarFlag", s.load_cnt_bar_flag);
    p.SetSection("Mouse Cursor Flag");
    p.WriteInt("CursorFlag", s.cursor_flag);
    p.SetSection("FreeTerm Flag");
    p.WriteInt("FreeTermFlag", s.free_term_flag);
    p.SetSection("Grid Select");
    p.WriteInt("Small", s.grid_small);
    p.WriteInt("Coarse", s.grid_coarse);
    p.WriteInt("CoarseS", s.stored_fine);
    p.WriteInt("CoarseB", s.stored_coarse);
    p.SetSection("Color Select");
    p.WriteInt("FileNameCode", s.color_code);
    p.WriteInt("BmpColorCode", s.bmp_color_code);
    p.SetSection("Print Set");
    p.WriteInt("B/W Flag", s.print_monochrome);
    // The double ratio is truncated toward zero, for example 12.7 is written as 12.
    p.WriteInt("Ratio", static_cast<std::int32_t>(std::trunc(s.print_ratio)));
    p.WriteInt("Inst Flag", s.print_instruments_in_place);
    p.WriteInt("OSC Flag", s.osc_print_enlarge);
    p.WriteInt("FRQ Flag", s.frq_print_enlarge);
    p.WriteInt("Orientation", s.orientation);
    // The same corner that ReadInstrument adds back, so instrument rectangles round-trip.
    const IntPoint origin{s.main.normal.left, s.main.normal.top};
    for (int slot = 0; slot < kInstrumentPlacementSlots; ++slot) {
      const InstrumentPlacement& ip = s.instruments[static_cast<std::size_t>(slot)];
      p.SetSection(kInstrumentSections[slot]);
      WritePlacementKeys(p, ip.placement, origin);
      p.WriteInt("WinLs", ip.panel_word % 10);
      p.WriteInt("WinSp", (ip.panel_word / 10) % 10);
      p.WriteInt("WinOp", ip.panel_word / 100);
    }
    p.SetSection("ToolBar");
    p.WriteInt("FloatingBar", s.floating_bar);
    p.WriteInt("FastBar", s.fast_bar);
    WriteBarRect(p, "Tool Icon", s.tool_bar_rect);
    WriteBarRect(p, "Parts Icon", s.parts_bar_rect);
    // The callback sits at a fixed point in the write order. The SetSection call after it means it
    // does not matter which section the callback leaves selected.
    if (context.write_page_history) context.write_page_history();
    p.SetSection("Button Size");
    p.WriteInt("Flag", s.large_buttons);
    p.SetSection("Display Size");
    p.WriteInt("Flag", s.display_size_flag);
    p.WriteInt("Scale", s.display_scale);
    p.SetSection("JIS Flag");
    p.WriteInt("JIS", s.jis_flag);
    p.SetSection("Start Zolvemberanth");
    // A new file stores empty names, while IsNewFile is still written so the next read can tell.
    p.WriteString("ZvmFile", s.is_new_file ? std::string() : s.zvm_file);
    p.WriteString("ZbIntro", s.is_new_file ? std::string() : s.zb_intro);
    p.WriteInt("IsNewFile", s.is_new_file);
    p.WriteInt("ChangeCircuit", s.change_circuit);
    // The value depends only on whether the file kind is a guide page.
    p.WriteInt("Current", context.file_kind_word == kFileKindGuidePage ? 45 : 15);
    p.WriteString("TempFile", s.temp_file);
    p.WriteInt("TempChangeCir", s.temp_change_cir);
  } else if (context.file_kind_word == kFileKindGuidePage) {
    p.SetSection("Grid Select");
    p.WriteInt("Small", s.stored_fine);
    p.WriteInt("Coarse", s.stored_coarse);
    p.WriteInt("CoarseS", s.stored_fine);
    p.WriteInt("CoarseB", s.stored_coarse);
  }
  // Written in every case, so a zero flag persists and the next exit skips the full write again.
  p.SetSection("Save Flag");
  p.WriteInt("WinSaveFlag", s.win_save_flag);
}

}  // namespace zb
