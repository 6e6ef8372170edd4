#pragma once
// The rules of the sound-file conditions dialog: mono or stereo, sampling
// rate, bits, recording time and the voltage of full scale, edited in an
// oscilloscope's recording format.
#include <string>

#include "common/dialog_controls.h"
#include "sources/wave_format.h"

namespace zb {

class WaveSetRules {
 public:
  WaveSetRules(DialogControls& controls, WaveFormat& format, const void* owner)
      : c_(controls), format_(format), owner_(owner) {}

  void Open();
  // Timer 7: the file size of the settings as they stand.
  void ShowFileSize();
  std::string FileSizeText() const;
  // True when the format was written and the dialog closes with 1.
  bool Ok();

 private:
  int Channels() const;
  double Rate() const;
  int Bits() const;
  int HeaderSize() const;

  DialogControls& c_;
  WaveFormat& format_;
  const void* owner_;
};

}  // namespace zb
