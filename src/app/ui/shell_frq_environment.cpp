/*
 * Maps analyser numbers onto the second block of instrument slots in the settings. It also
 * converts the normal rectangle: to logical pixels on read, back to device pixels on write.
 * Analyser n lives at index kInstrumentSlotsPerKind + n. Reads fall back to that index's default
 * placement when the slot is missing, and writes to a missing slot are dropped.
 */
#include "app/ui/shell_frq_environment.h"

#include "app/command_ids.h"

namespace zb {

namespace {

// Each edge goes through the same conversion, which is either ToLogicalPixels or ToDevicePixels.
IntRect Converted(const IntRect& r, int (*convert)(int, const WindowMetrics&),
                  const WindowMetrics& m) {
  return {convert(r.left, m), convert(r.top, m), convert(r.right, m), convert(r.bottom, m)};
}

}  // namespace

int ShellFrqEnvironment::FrameHeight() const {
  return ToLogicalPixels(metrics_.FrameBorderHeight(), metrics_);
}
int ShellFrqEnvironment::CaptionHeight() const {
  return ToLogicalPixels(metrics_.CaptionHeight(), metrics_);
}
int ShellFrqEnvironment::ScreenWidth() const {
  return ToLogicalPixels(metrics_.ScreenWidth(), metrics_);
}
int ShellFrqEnvironment::ScreenHeight() const {
  return ToLogicalPixels(metrics_.ScreenHeight(), metrics_);
}

InstrumentPlacement* ShellFrqEnvironment::Slot(int number) const {
  AppSettings* settings = settings_ ? settings_() : nullptr;
  // Null when the settings do not exist yet or the number is outside 0 to kInstrumentSlotsPerKind
  // - 1.
  if (!settings || number < 0 || number >= kInstrumentSlotsPerKind) return nullptr;
  return &settings->instruments[static_cast<std::size_t>(kInstrumentSlotsPerKind + number)];
}

WindowPlacement ShellFrqEnvironment::StoredPlacement(int number) const {
  const InstrumentPlacement* slot = Slot(number);
  InstrumentPlacement placement =
      slot ? *slot : DefaultInstrumentPlacement(kInstrumentSlotsPerKind + number, {}, metrics_);
  // Only the normal rectangle changes units; the other placement fields pass through as stored.
  placement.placement.normal = Converted(placement.placement.normal, ToLogicalPixels, metrics_);
  return placement.placement;
}

std::int32_t ShellFrqEnvironment::StoredPanelWord(int number) const {
  const InstrumentPlacement* slot = Slot(number);
  return slot ? slot->panel_word
              : DefaultInstrumentPlacement(kInstrumentSlotsPerKind + number, {}, metrics_)
                    .panel_word;
}

void ShellFrqEnvironment::StorePlacement(int number, const WindowPlacement& placement,
                                         std::int32_t panel_word) {
  InstrumentPlacement* slot = Slot(number);
  if (!slot) return;
  slot->placement = placement;
  // Stored in device pixels, the reverse of the conversion StoredPlacement makes.
  slot->placement.normal = Converted(placement.normal, ToDevicePixels, metrics_);
  slot->panel_word = panel_word;
}

}  // namespace zb
