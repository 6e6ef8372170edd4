#pragma once
// Between a live analyser and its settings record. The placement stays in
// numbers: the window fills FrqWindowGeometry before saving and applies what
// a restore leaves there. Sizes are stored as they would be at zoom 10 (100
// %) and scaled to the schematic's present zoom when applied.
#include <cstdint>
#include <span>

#include "analyser/frq_record.h"
#include "analyser/frq_settings.h"
#include "common/int_point.h"
#include "common/record_copy.h"

namespace zb {

struct FrqWindowGeometry {
  // Creation attributes; x and y are the window's position.
  WinRecord Attributes;
  int32_t OuterWidth = 0;
  int32_t OuterHeight = 0;
  // The normal client rectangle (left and top 0).
  int32_t NormalClientWidth = 232;
  int32_t NormalClientHeight = 134;
  bool PanelsOpen = false;  // the floating panels are attached
  bool OpenPanelsRequest = false;
  // Saving: the window is not visible while the main frame is not
  // minimised. Restoring: the record's hidden flag, for the creation.
  bool Hidden = false;
  IntPoint OperatePanel{};
  IntPoint CheckPanel{};
  int32_t FrameWidth = 4;  // the system's sizing-frame height
  int32_t CaptionHeight = 26;
  int32_t DialogFrame = 3;
  // The operate panel's outer height - client height - dialog frame.
  int32_t OperatePanelFrame = 21;
  int32_t PanelScale = 15;  // tenths
};

// The screen a restored window must stay on.
struct FrqScreen {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Restore modes: the whole record, or only the probe positions (the undo
// history's partial restore; any mode with bit 0 set other than -1).
inline constexpr int kFrqRestoreFull = -1;
inline constexpr int kFrqRestoreProbes = 1;

// Fills a record from the live window at the schematic's zoom (tenths).
FrqRecord SaveToRecord(const FrqSettings& settings, const FrqWindowGeometry& geometry,
                       std::span<const IntPoint> probes, int zoom);

// Applies a record. Mode kFrqRestoreFull sets the settings, the geometry and
// the probes; a mode with bit 0 set only the probes; other modes nothing.
// A field out of its range takes its default; the rest of the record is
// applied. False, changing nothing, when fewer than 194 bytes are given.
bool LoadFromRecord(std::span<const uint8_t> bytes, int mode, int zoom, const FrqScreen& screen,
                    FrqSettings& settings, FrqWindowGeometry& geometry, std::span<IntPoint> probes);

}  // namespace zb
