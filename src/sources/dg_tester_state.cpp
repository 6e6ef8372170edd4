/*
 * Carries out the tester's commands on DgTesterState, and moves digits, mode, resistance and
 * followed zoom to and from a TesterRecord. The commands that change what is read or shown set
 * UpdateFlag. LoadState checks each field it takes and falls back to a default.
 */
#include "sources/dg_tester_state.h"

#include <cmath>

#include "common/si_value.h"

namespace zb {

double DefaultResistance(int mode) {
  return mode == kTesterAmmeter ? kAmmeterResistance : kVoltmeterResistance;
}

std::string StepTimeText(double seconds) { return FormatSiValue(seconds, 41, 10); }

double TypedStepTime(std::string_view text) {
  const double seconds = ParseSiValue(text);
  // A text that parses to infinity or NaN becomes 0, which makes the analysis follow its interval.
  return std::isfinite(seconds) ? seconds : 0.0;
}

DgTesterState::DgTesterState(int number) : Number(number), Size(NewTesterSize(Digits)) {
  Lines[0] = PlaceholderLine(Digits);
}

std::vector<std::string> DgTesterState::ReadingRangeLines() const {
  if (DisplayKind == kDisplayPartReadings) return ReadingRange(Digits, '\0', PartName);
  return ReadingRange(Digits, IsAmmeter() ? 'A' : 'V');
}

void DgTesterState::SetDigits(int digits) {
  // An out-of-range count is ignored, with no update.
  if (digits < kTesterMinDigits || digits > kTesterMaxDigits) return;
  Digits = digits;
  UpdateFlag = true;
}

bool DgTesterState::SwitchMeter() {
  if (DisplayKind == kDisplayPartReadings) return false;
  Mode = IsAmmeter() ? kTesterVoltmeter : kTesterAmmeter;
  // The new mode's own resistance replaces the old one: a voltmeter at 1e12 ohm becomes an ammeter
  // at 0.001 ohm.
  Resistance = DefaultResistance(Mode);
  ResistorPresent = false;
  UpdateFlag = true;
  return true;
}

bool DgTesterState::ToggleHold() {
  Held = !Held;
  // Only the release asks for an update; taking the hold leaves the display as it was.
  if (!Held) UpdateFlag = true;
  return !Held;
}

TesterRecord DgTesterState::SaveState(const WinRecord& window, IntPoint plus, IntPoint minus,
                                      double time_step) const {
  TesterRecord r;
  r.window = window;
  // Zoom 3 gives the id 3502.
  r.window.id = kTesterRecordId + 1000 * FollowedZoom;
  r.digits = static_cast<std::uint16_t>(Digits);
  r.mode = static_cast<std::uint16_t>(Mode);
  r.resistance = Resistance;
  r.plus = plus;
  r.minus = minus;
  r.time_step = time_step;
  return r;
}

void DgTesterState::LoadState(const TesterRecord& r) {
  // The zoom from the id is replaced by the mode field's tens digit at once.
  Digits = r.digits >= kTesterMinDigits && r.digits <= kTesterMaxDigits ? r.digits
                                                                        : kTesterDefaultDigits;
  // The units digit holds the mode and the tens digit the zoom: 32 gives an ammeter (2) with zoom
  // 3, while 2 gives zoom 0, so the window follows again.
  const int mode = r.mode % 10;
  FollowedZoom = r.mode / 10 % 10;
  Mode = mode == kTesterVoltmeter || mode == kTesterAmmeter ? mode : kTesterVoltmeter;
  // Mode is already checked here, so the default comes from the mode actually set.
  Resistance =
      std::isfinite(r.resistance) && r.resistance > 0 ? r.resistance : DefaultResistance(Mode);
  ResistorPresent = false;
  UpdateFlag = true;
}

}  // namespace zb
