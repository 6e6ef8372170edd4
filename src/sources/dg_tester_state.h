#pragma once
// The state of one digital tester and the rules of its commands: digit
// count, voltmeter or ammeter with its own resistance, hold, the display
// lines and the marker words its probe marker shows, and the saved
// TesterRecord with the checks a loaded record goes through.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_point.h"
#include "common/record_copy.h"
#include "sources/tester_display.h"
#include "sources/tester_record.h"

namespace zb {

inline constexpr int kTesterVoltmeter = 1;
inline constexpr int kTesterAmmeter = 2;
inline constexpr double kVoltmeterResistance = 1e12;  // ohm
inline constexpr double kAmmeterResistance = 0.001;   // ohm
// The tester window's id; a record's id field adds 1000 x the followed zoom.
inline constexpr std::int32_t kTesterRecordId = 502;

// Display kinds: a voltage or current, or the readings of a part.
inline constexpr int kDisplayReading = 1;
inline constexpr int kDisplayPartReadings = 4;

// Direction word of the marker: none, or taken from another ammeter; the
// tracing puts 0 (vertical) or 1 (horizontal), + 0x10 against the wire.
inline constexpr std::int32_t kDirectionNone = 3;
inline constexpr std::int32_t kDirectionOtherAmmeter = 32;
// Sign word: 0 zero, 1 positive, 2 negative, + 0x10 when the reading did not
// come from current tracing.
inline constexpr std::int32_t kSignNotTraced = 0x10;

double DefaultResistance(int mode);

// The continuous analysis' time step in its prompt's text: 10 digits.
std::string StepTimeText(double seconds);
// A typed step time: the number the text starts with (0 for none), 0 when it
// is not finite; the analysis follows its interval for 0 or less.
double TypedStepTime(std::string_view text);

struct DgTesterState {
  // A new tester: the placeholder line, a voltmeter of 4 digits.
  explicit DgTesterState(int number);

  int Number = 0;  // 0..7
  int Digits = kTesterDefaultDigits;
  int Mode = kTesterVoltmeter;
  double Resistance = kVoltmeterResistance;
  bool Held = false;
  bool UpdateFlag = false;
  int DisplayKind = kDisplayReading;
  int LineCount = 1;
  std::array<std::string, kTesterLineCount> Lines;
  std::array<std::string, kTesterLineCount> DrawnLines;
  // The netlist name of the part whose readings are shown (empty for the
  // meter's own reading).
  std::string PartName;
  // The schematic zoom the window last followed; 0 makes it follow again.
  int FollowedZoom = 0;
  // The digit count the window was last sized for.
  int SizedDigits = kTesterDefaultDigits;
  TesterSize Size;
  int ExponentExtra = 0;
  std::int32_t DirectionWord = kDirectionNone;
  std::int32_t SignWord = 0;
  // An ammeter with both probes on nets: its resistor is in the circuit.
  bool ResistorPresent = false;

  // The window's size with the exponent width.
  TesterSize DisplaySize() const { return {Size.width + ExponentExtra, Size.height}; }
  // Every line the display can show at its digits for what it reads now
  // (ReadingRange).
  std::vector<std::string> ReadingRangeLines() const;
  bool IsAmmeter() const { return Mode == kTesterAmmeter; }

  // Commands 14033-14037: 3..7 digits, then an update.
  void SetDigits(int digits);
  // Command 14038: voltmeter and ammeter swap with their resistances; false
  // (nothing changes) while part readings are shown. The caller rebuilds the
  // netlist.
  bool SwitchMeter();
  // Command 14041; true when the hold was released (the caller steps the
  // tester at once).
  bool ToggleHold();

  // The record of the tester with its window, probe points and the
  // continuous analysis' time step.
  TesterRecord SaveState(const WinRecord& window, IntPoint plus, IntPoint minus,
                         double time_step) const;
  // Takes digits, mode, resistance and followed zoom from a record, each
  // checked: digits outside 3..7 become 4, a mode other than 1 or 2 becomes
  // 1, a resistance that is not finite and above 0 becomes the mode's. The
  // caller applies the window, probes and time step.
  void LoadState(const TesterRecord& record);
};

}  // namespace zb
