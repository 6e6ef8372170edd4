#pragma once
// What the schematic window and the continuous analysis need of an open
// digital tester window; the tester window implements it.
#include <array>
#include <string>
#include <vector>

#include "model/model_host.h"

namespace zb {

// The readout a tester shows, for the printed page and the copied picture:
// its lines and the window size in unzoomed sheet units; the size by the
// rule and every line the box must hold whole, which a page or picture
// measures in the font it writes them in.
struct TesterReadoutView {
  std::array<std::string, 3> lines;
  int line_count = 0;
  int width = 0;
  int height = 0;
  int rule_width = 0;
  int rule_height = 0;
  std::vector<std::string> held_lines;
};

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
  // An ammeter whose resistor is in the circuit (both probes on nets at its
  // last reading).
  virtual bool ResistorInCircuit() const { return false; }
  // Measures and draws again at its next step.
  virtual void InvalidateTester() { SetUpdateFlag(); }
  virtual TesterReadoutView Readout() const { return {}; }
};

}  // namespace zb
