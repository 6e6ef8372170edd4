#pragma once
// What each element's terminals and branch unknowns held in the last
// accepted step, by element name. An edit renumbers the nodes; through the
// names the unchanged elements find their voltages and currents again, so a
// capacitor keeps its charge and an inductor its current across the edit.
// Every engine that carries a running circuit over a rebuild takes it before
// the build and seeds the new table with it after.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "simulation/limits.h"

namespace zb {

class ElementDispatch;
class EngineCore;

class CarriedSolution {
 public:
  // Takes the accepted solution of the engine's present table.
  void Capture(const EngineCore& engine, const ElementDispatch& dispatch);
  // Seeds the cleared PrevStep of the table built since.
  void Restore(EngineCore& engine, const ElementDispatch& dispatch) const;

 private:
  struct Values {
    std::array<double, kPartTerminalSlots> terminal{};
    std::array<bool, kPartTerminalSlots> has_terminal{};
    std::vector<double> branch;
  };
  std::unordered_map<std::string, Values> by_name_;
};

}  // namespace zb
