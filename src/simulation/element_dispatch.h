#pragma once
// The element registry: one row per element letter (and sub-letter) says how
// an element is prepared while its line is read, which routine stamps it, how
// many unknowns it adds beyond its nodes, and what the parse's passes must
// know of its terminals. A device is its own file plus its row; the parse and
// the engines only read rows.
//
// A row for a (letter, sub-letter) pair wins over one for the letter alone
// (sub-letter 0). Elements without a row take part in nothing.
#include <cstddef>
#include <vector>

#include "simulation/element_record.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

using ElementRoutine = void (*)(StampContext& ctx, ElementTable& table, int k);
// Prepares element k while its line is read; false drops the element.
using ElementSetUp = bool (*)(SetUpContext& ctx, int k);
// Unknowns the element adds beyond its nodes (branch currents, outputs).
using ElementUnknowns = int (*)(const ElementRecord& element);

// Bytes of an element's data.
struct KeptSpan {
  std::byte* Data = nullptr;
  std::size_t Size = 0;
};
inline constexpr int kMaxKeptSpans = 2;

// The fields `first` to `last` of one block, both included, in the order
// the block declares them.
template <class First, class Last>
KeptSpan FieldSpan(First& first, Last& last) {
  std::byte* from = reinterpret_cast<std::byte*>(&first);
  std::byte* to = reinterpret_cast<std::byte*>(&last) + sizeof(Last);
  return {from, static_cast<std::size_t>(to - from)};
}

// What the iterations of a time step change of element k and the next step
// goes on from (the last linearisation, a lag's state, an output's memory),
// where the routine does not take it afresh from the accepted point at the
// step's start: at most kMaxKeptSpans spans written to `out`, their count
// returned. A step that does not converge is taken again from these.
using ElementKeptSpans = int (*)(ElementTable& table, int k, KeptSpan* out);

// What the parse's node and sampling passes read of a row.
enum ElementTrait : unsigned {
  // Both terminals are always stamped: slots 0 and 1 never stay negative.
  kTwoTerminals = 1u << 0,
  // Slots 3 and 4 may keep -5, an op-amp's absent supply pins.
  kAbsentSupplyPins = 1u << 1,
  // A sampled block: it runs on a sampling master, whose element index it
  // keeps in slot 9.
  kSampledBlock = 1u << 2,
  // With Param bit 0 set the element is a sample-and-hold (a master);
  // without, a delay that takes the master's clock at each step start.
  kSampleHoldOnParamBit0 = 1u << 3,
  // The stamp reads neither the iterate nor the iteration count beyond the
  // first iteration of a step: every later iteration of the step stamps the
  // same matrix and right-hand side.
  kLinearStamp = 1u << 4,
};

struct ElementRow {
  char Letter = 0;
  char SubLetter = 0;  // 0: every sub-letter of the letter
  ElementSetUp SetUp = nullptr;
  ElementRoutine Stamp = nullptr;
  ElementUnknowns Unknowns = nullptr;  // null: none
  unsigned Traits = 0;
  ElementKeptSpans Kept = nullptr;  // null: nothing a step must keep

  int UnknownsOf(const ElementRecord& element) const { return Unknowns ? Unknowns(element) : 0; }
  bool Has(ElementTrait trait) const { return (Traits & trait) != 0; }
};

// Shared counts for the rows.
inline int OneUnknown(const ElementRecord&) { return 1; }

class ElementDispatch {
 public:
  // Adds the row, or replaces the one of the same letter and sub-letter.
  void Register(const ElementRow& row);
  // Sets the stamp routine of the (letter, sub-letter) row, adding a row
  // with nothing else when there is none; sub_letter 0 stands for every
  // sub-letter of `letter`.
  void Register(char letter, char sub_letter, ElementRoutine routine);

  const ElementRow* FindRow(const ElementRecord& element) const;
  ElementRoutine Find(const ElementRecord& element) const {
    const ElementRow* row = FindRow(element);
    return row ? row->Stamp : nullptr;
  }

 private:
  std::vector<ElementRow> rows_;
};

// Registers the rows of the linear elements: 'r', 'c', 'l', 'i', 'e'.
void RegisterPassiveRoutines(ElementDispatch& dispatch);

// Extra unknowns of the element as the program's own rows count them.
int ExtraUnknowns(const ElementRecord& element);

// A sample-and-hold: the element of a row with kSampleHoldOnParamBit0 and
// Param bit 0 set.
inline bool IsSampleHold(const ElementRow* row, const ElementRecord& element) {
  return row && row->Has(kSampleHoldOnParamBit0) && (element.Param & 1);
}

}  // namespace zb
