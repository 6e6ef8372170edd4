#pragma once
// The letter dispatch: which routine stamps an element, and how many extra
// unknowns it takes. Engines resolve each element's routine once per build.
//
// Model routines plug in by registering with an ElementDispatch:
//   dispatch.Register('d', 0, &StampDiode);       // every 'd' element
//   dispatch.Register('m', 'a', &StampAndGate);   // only "ma..." elements
// A routine registered for a (letter, sub-letter) pair wins over one for the
// letter alone. Elements without a routine take part in nothing.
#include <vector>

#include "simulation/element_record.h"

namespace zb {

struct ElementTable;
struct StampContext;

using ElementRoutine = void (*)(StampContext& ctx, ElementTable& table, int k);

class ElementDispatch {
 public:
  // sub_letter 0 registers the routine for every sub-letter of `letter`.
  void Register(char letter, char sub_letter, ElementRoutine routine);
  ElementRoutine Find(const ElementRecord& element) const;

 private:
  struct Entry {
    char letter;
    char sub_letter;
    ElementRoutine routine;
  };
  std::vector<Entry> entries_;
};

// Registers the routines of the linear elements: 'r', 'c', 'l', 'i', 'e'.
void RegisterPassiveRoutines(ElementDispatch& dispatch);

// Extra unknowns the element adds beyond its nodes (branch currents, outputs).
int ExtraUnknowns(const ElementRecord& element);

// True for the voltage-output form of a source 'e' (Param 0, with a branch
// unknown); every other Param drives a current and takes no unknown.
inline bool SourceHasBranch(const ElementRecord& element) { return element.Param == 0; }

}  // namespace zb
