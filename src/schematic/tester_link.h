#pragma once
// What the schematic window and the continuous analysis need of an open
// digital tester window; the tester window implements it.
#include "model/model_host.h"

namespace zb {

class DigitalTesterLink {
 public:
  virtual ~DigitalTesterLink() = default;
  // After every converged time step: the tester reads the results at its
  // next step.
  virtual void SetUpdateFlag() = 0;
  // Its probe nets changed: it reads the results at once.
  virtual void RequestUpdate() = 0;
  // Its mode and its own resistance between the probes (1e12 ohm as a
  // voltmeter, 0.001 ohm as an ammeter).
  virtual ModelHost::TesterState TesterState() const = 0;
};

}  // namespace zb
