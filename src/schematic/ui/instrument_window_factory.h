#pragma once
// Where the schematic window gets its instrument windows from: one maker per
// kind, filled by the oscilloscope, analyser and tester windows. A kind
// without a maker cannot be created.
#include <QString>
#include <functional>

#include "model/reader_host.h"

namespace zb {

class InstrumentOwner;
class TBaseZolveryWindow;

struct InstrumentWindowFactory {
  // Makes the window of instrument `number` with `caption`, constructed but
  // not shown: a child of owner.InstrumentParent() with `owner` as its
  // InstrumentHost, so that its destructor takes it out of the tick, the
  // stacking list and the window table. Its destructor must not give the
  // number back (closing the window does). Null when it cannot be made.
  using Maker = std::function<TBaseZolveryWindow*(InstrumentOwner& owner, const QString& caption,
                                                  int number)>;

  Maker Oscilloscope;
  Maker Analyzer;
  Maker Tester;

  const Maker& For(InstrumentKind kind) const {
    return kind == InstrumentKind::kScope      ? Oscilloscope
           : kind == InstrumentKind::kAnalyzer ? Analyzer
                                               : Tester;
  }
};

}  // namespace zb
