#pragma once
// The input slots of the sound-file window as the model uses them: slot n is
// the signal file of generator n + 1 (8..15 serve a pending pasted set).
#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

class SignalFileSlots {
 public:
  virtual ~SignalFileSlots() = default;

  // Closes input slot `slot` (nothing open: nothing happens).
  virtual void CloseFile(int slot) = 0;
  // Opens a sound or signal text file into input slot `slot`; false with the
  // slot closed when it cannot be opened.
  virtual bool OpenSignalFile(std::string_view file_name, int slot) = 0;
  // The file name open in input slot `slot`, empty when none.
  virtual std::string GetFileName(int slot) const = 0;

  // What the engines play for generator `generator` (1..8): its sample at
  // `time` (which may be wrapped into the file's length), and the data
  // count of its file (0 = nothing to play). Slots that play nothing read 0.
  virtual double SignalValue(int generator, int channel, double& time) {
    (void)generator, (void)channel, (void)time;
    return 0.0;
  }
  virtual std::int32_t SignalDataLength(int generator) const {
    (void)generator;
    return 0;
  }
};

}  // namespace zb
