/*
 * Maps scope numbers directly onto the first block of instrument slots in the settings. The normal
 * rectangle is converted to logical pixels on read and to device pixels on write. It also chooses
 * the folders for exported data and sound files. When the settings are missing or the number is
 * out of range, reads use the default placement for that number and writes do nothing.
 */
#include "app/ui/shell_scope_environment.h"

#include "app/command_ids.h"

namespace zb {

namespace {

IntRect ToLogical(const IntRect& r, const WindowMetrics& m) {
  return {ToLogicalPixels(r.left, m), ToLogicalPixels(r.top, m), ToLogicalPixels(r.right, m),
          ToLogicalPixels(r.bottom, m)};
}

IntRect ToDevice(const IntRect& r, const WindowMetrics& m) {
  return {ToDevicePixels(r.left, m), ToDevicePixels(r.top, m), ToDevicePixels(r.right, m),
          ToDevicePixels(r.bottom, m)};
}

}  // namespace

const InstrumentPlacement* ShellScopeEnvironment::Slot(int number) const {
  AppSettings* settings = settings_ ? settings_() : nullptr;
  if (!settings || number < 0 || number >= kInstrumentSlotsPerKind) return nullptr;
  // Scope n uses index n, within the first kInstrumentSlotsPerKind entries; the analysers' slots
  // follow them.
  return &settings->instruments[static_cast<std::size_t>(number)];
}

WindowPlacement ShellScopeEnvironment::StoredPlacement(int number) const {
  const InstrumentPlacement* slot = Slot(number);
  InstrumentPlacement placement = slot ? *slot : DefaultInstrumentPlacement(number, {}, metrics_);
  placement.placement.normal = ToLogical(placement.placement.normal, metrics_);
  return placement.placement;
}

std::int32_t ShellScopeEnvironment::StoredPanelWord(int number) const {
  const InstrumentPlacement* slot = Slot(number);
  return slot ? slot->panel_word : DefaultInstrumentPlacement(number, {}, metrics_).panel_word;
}

void ShellScopeEnvironment::StorePlacement(int number, const WindowPlacement& placement,
                                           std::int32_t panel_word) {
  AppSettings* settings = settings_ ? settings_() : nullptr;
  // Slot returns only a const pointer, so the same checks are repeated here to reach a writable
  // slot.
  if (!settings || number < 0 || number >= kInstrumentSlotsPerKind) return;
  InstrumentPlacement& slot = settings->instruments[static_cast<std::size_t>(number)];
  slot.placement = placement;
  slot.placement.normal = ToDevice(placement.normal, metrics_);
  slot.panel_word = panel_word;
}

std::filesystem::path ShellScopeEnvironment::ExportFolder() const {
  if (!folders_) return {};
  // With no document folder, exports go straight into the personal folder, without the osc_data
  // subfolder.
  if (folders_->document.empty()) return folders_->personal;
  return folders_->document / folders_->osc_data;
}

std::filesystem::path ShellScopeEnvironment::SoundFolder() const {
  if (!folders_) return {};
  // The user folder stands in when the document folder is empty; sound_data is appended either
  // way. With no folders set, both folder methods return an empty path.
  const std::filesystem::path& base =
      folders_->document.empty() ? folders_->user : folders_->document;
  return base / folders_->sound_data;
}

}  // namespace zb
