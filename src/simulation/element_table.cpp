/*
 * Sets up and maintains one table's per-element arrays, all indexed by the element index. The
 * constructor sizes every array to kNetlistLines entries, with part index -1 meaning no part. The
 * clears reset blocks, state rows or names separately, and Find scans only the first Count
 * records.
 */
#include "simulation/element_table.h"

#include <utility>

namespace zb {

ElementTable::ElementTable()
    : Records(kNetlistLines),
      State(kNetlistLines),
      ElementPart(kNetlistLines, -1),
      Diode(kNetlistLines),
      Bjt(kNetlistLines),
      Fet(kNetlistLines),
      OpAmp(kNetlistLines),
      Logic(kNetlistLines),
      Transformer(kNetlistLines),
      Source(kNetlistLines),
      Result(kNetlistLines) {}

// Linear scan; if several records share a name, the lowest index wins.
int ElementTable::Find(std::string_view name) const {
  for (int i = 0; i < Count; ++i) {
    if (Records[i].NameEquals(name)) return i;
  }
  return -1;
}

void ElementTable::ClearBlocks() {
  std::fill(Diode.begin(), Diode.end(), DiodeBlock{});
  std::fill(Bjt.begin(), Bjt.end(), BjtBlock{});
  std::fill(Fet.begin(), Fet.end(), FetBlock{});
  std::fill(OpAmp.begin(), OpAmp.end(), OpAmpBlock{});
  std::fill(Logic.begin(), Logic.end(), LogicBlock{});
  std::fill(Transformer.begin(), Transformer.end(), TransformerBlock{});
  std::fill(Source.begin(), Source.end(), SourceBlock{});
  std::fill(Result.begin(), Result.end(), ElementResult{});
}

void ElementTable::ClearStates() { std::fill(State.begin(), State.end(), ElementState{}); }

void ElementTable::ClearNames() {
  // Clears every record, including those past Count.
  for (auto& r : Records) r.Name.fill('\0');
}

void ElementTable::SwapElements(int i, int j) {
  // Everything indexed by the element moves with it, so no block is left
  // describing the other element.
  std::swap(Records[i], Records[j]);
  std::swap(State[i], State[j]);
  std::swap(ElementPart[i], ElementPart[j]);
  std::swap(Diode[i], Diode[j]);
  std::swap(Bjt[i], Bjt[j]);
  std::swap(Fet[i], Fet[j]);
  std::swap(OpAmp[i], OpAmp[j]);
  std::swap(Logic[i], Logic[j]);
  std::swap(Transformer[i], Transformer[j]);
  std::swap(Source[i], Source[j]);
  std::swap(Result[i], Result[j]);
  // A source names its own index as owner; keep that true after the move.
  for (int k : {i, j}) {
    if (Source[k].SourceOwner == i || Source[k].SourceOwner == j) Source[k].SourceOwner = k;
  }
}

}  // namespace zb
