#pragma once
// The user's settings file "Zolvery.ini": every section and key the main
// frame reads at creation and writes when it closes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/window_metrics.h"
#include "common/int_point.h"
#include "common/int_rect.h"
#include "common/profile.h"
#include "common/window_placement.h"
#include "model/limits.h"

namespace zb {

// Placement (absolute) and packed panel word WinLs + 10 * WinSp + 100 * WinOp.
struct InstrumentPlacement {
  WindowPlacement placement;
  std::int32_t panel_word = 1500;
  friend bool operator==(const InstrumentPlacement&, const InstrumentPlacement&) = default;
};

// Slots of InstrumentPlacementTable: oscilloscopes 0, 1, analysers 2, 3.
inline constexpr int kInstrumentPlacementSlots = 4;

// The file is edited by hand: every number that is added, scaled or packed
// (positions, sizes, grids, the standard zoom, the panel keys) is read within
// +-this, far beyond any screen, so that no sum or product of a few
// overflows.
inline constexpr std::int32_t kMaxSettingsMagnitude = 1'000'000;

struct AppSettings {
  WindowPlacement main;
  bool first_start = false;  // no main-window keys were found

  std::int32_t load_inst_flag = 1;
  std::int32_t load_win_flag = 1;
  std::int32_t load_cnt_bar_flag = 1;
  std::int32_t cursor_flag = 1;
  std::int32_t free_term_flag = 1;

  std::int32_t grid_small = 10;     // schematic window's fine grid
  std::int32_t grid_coarse = 60;    // schematic window's coarse grid
  std::int32_t stored_fine = 10;    // CoarseS
  std::int32_t stored_coarse = 60;  // CoarseB

  std::int32_t color_code = 1;  // FileNameCode
  std::int32_t bmp_color_code = 0;

  std::int32_t print_monochrome = 0;
  double print_ratio = 10.0;
  std::int32_t print_instruments_in_place = 1;
  std::int32_t osc_print_enlarge = 0;
  std::int32_t frq_print_enlarge = 0;
  std::int32_t orientation = 1;

  std::array<InstrumentPlacement, kInstrumentPlacementSlots> instruments{};

  std::int32_t floating_bar = 0;
  std::int32_t fast_bar = 1;
  IntRect tool_bar_rect{};
  IntRect parts_bar_rect{};

  std::int32_t large_buttons = 0;  // [Button Size] Flag
  std::int32_t display_size_flag = 0;
  std::int32_t display_scale = 10;
  std::int32_t jis_flag = 0;

  // "Start Zolvemberanth": stored texts (CP932, "\\"), relative to UserFolder.
  std::string zvm_file;
  std::string zb_intro;
  std::int32_t is_new_file = 1;
  std::int32_t change_circuit = 0;
  std::string temp_file;
  std::int32_t temp_change_cir = 0;

  std::int32_t win_save_flag = 1;

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Reads every section. Missing keys take the first-start defaults, which
// depend on the screen and frame metrics.
AppSettings ReadAppSettings(TProfile& profile, const WindowMetrics& metrics);

struct SettingsWriteContext {
  std::int32_t file_kind_word = kFileKindCircuit;
  // Writes the page history file; called where the history is written.
  std::function<void()> write_page_history;
};

// Writes the settings in their fixed order: everything while the state is
// saved at exit; only the grids for a guide page otherwise; always the save
// flag.
void WriteAppSettings(TProfile& profile, const AppSettings& settings,
                      const SettingsWriteContext& context);

// Instrument placements are stored relative to the main frame's rectangle.
InstrumentPlacement DefaultInstrumentPlacement(int slot, const IntRect& main_normal,
                                               const WindowMetrics& metrics);

}  // namespace zb
