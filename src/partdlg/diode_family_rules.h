#pragma once
// The rules of the three diode constant dialogs, which share the diode
// table: the diode (rated current IF in its value text), the Zener diode
// (VZ in its value text) and the LED (its colour letter first in its value
// text). Each shows the reverse voltage at 10 mA and keeps BV.
#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"

namespace zb {

// IS = IF x 1e-13: the rated current is shown and typed, IS is stored.
inline constexpr double kRatedCurrentScale = 1e-13;

class DiodSetRules {
 public:
  DiodSetRules(DialogControls& controls, PartRecord& part, DiodeParamRecord& record,
               const void* owner)
      : c_(controls), part_(part), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  DiodeParamRecord& rec_;
  const void* owner_;
};

class ZdSetRules {
 public:
  ZdSetRules(DialogControls& controls, PartRecord& part, DiodeParamRecord& record,
             const void* owner)
      : c_(controls), part_(part), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  DiodeParamRecord& rec_;
  const void* owner_;
};

// The LED colours: radio, letter and emission coefficient N.
struct LedColour {
  int radio;
  char letter;
  double n;
};
// Red, green, yellow, blue.
const LedColour* LedColours();
inline constexpr int kLedColourCount = 4;

class LedSetRules {
 public:
  LedSetRules(DialogControls& controls, PartRecord& part, DiodeParamRecord& record,
              const void* owner)
      : c_(controls), part_(part), rec_(record), owner_(owner) {}
  void Open();
  bool Ok();

 private:
  DialogControls& c_;
  PartRecord& part_;
  DiodeParamRecord& rec_;
  const void* owner_;
};

}  // namespace zb
