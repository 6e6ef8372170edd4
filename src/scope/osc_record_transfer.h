#pragma once
// Between a live oscilloscope and its settings record. The window keeps its
// placement in numbers here: it fills ScopeWindowGeometry before a save and
// applies what a restore leaves in it. Sizes and panel positions are stored
// as they would be at the schematic's zoom 10 (100 %) and scaled to its
// present zoom when applied.
#include <cstdint>
#include <span>

#include "common/int_rect.h"
#include "common/record_copy.h"
#include "model/probe_slot.h"
#include "scope/osc_record.h"
#include "scope/scope_state.h"

namespace zb {

struct ScopeWindowGeometry {
  // Creation attributes: x, y the position on the screen, w, h the outer
  // size (client plus frame and caption).
  WinRecord Attributes{0, 0, 0x00CF0000, 0, 0, 0, 0};
  // The face rectangle without panels (left and top 0).
  IntRect PanelRect{0, 0, 232, 134};
  bool OperatePanel = false;  // the floating panels exist
  // Saving: the window is not visible while the main frame is not
  // minimised.
  bool Hidden = false;
  // The system's measurements now (saving) or when saved (restoring).
  std::int32_t FrameHeight = 4;
  std::int32_t CaptionHeight = 26;
  std::int32_t DialogFrame = 3;
  // The operate panel's outer height - client height - dialog frame.
  std::int32_t PanelCaptionHeight = 21;
};

struct ScopeScreen {
  int Width = 0;
  int Height = 0;
};

inline constexpr int kScopeRestoreFull = -1;
inline constexpr int kScopeRestoreProbes = 1;

// Fills a record from the live scope at the schematic's zoom. `probes` are
// the scope's eight probe slots.
OscRecord SaveToRecord(const ScopeState& s, const ScopeWindowGeometry& geometry,
                       std::span<const ProbeSlot> probes, int zoom);

// Applies a record: kScopeRestoreFull the whole record (window rectangle,
// kept on `screen`, and probe nets included); any other odd mode only the
// probe positions; an even mode nothing. A field outside its range takes its
// default and the rest is applied. False, changing nothing, when fewer than
// 480 bytes are given.
bool LoadFromRecord(std::span<const std::uint8_t> bytes, int mode, int zoom,
                    const ScopeScreen& screen, ScopeState& s, ScopeWindowGeometry& geometry,
                    std::span<ProbeSlot> probes);

}  // namespace zb
