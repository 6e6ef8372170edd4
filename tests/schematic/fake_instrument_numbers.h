/*
 * Stands in for the frame's instrument-number source. The constructor fills a free set for the
 * scope, analyzer and tester kinds with 0 up to each kind's InstrumentLimit. TakeLowest removes
 * and returns the smallest free number, or kNoInstrumentNumber once the set is empty, and GiveBack
 * puts a number back. Every call appends a line to journal, so tests can check the order of
 * requests.
 */
#pragma once
// The frame's instrument numbers for the tests: lowest free number first, a
// journal of the requests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "schematic/instrument_creation.h"

namespace zb::test {

class FakeInstrumentNumbers : public InstrumentNumberSource {
 public:
  FakeInstrumentNumbers() {
    for (InstrumentKind kind :
         {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
      for (int n = 0; n < InstrumentLimit(kind); ++n) free[kind].insert(n);
    }
  }
  int TakeLowest(InstrumentKind kind) override {
    std::set<int>& f = free[kind];
    if (f.empty()) {
      journal.push_back("none");
      return kNoInstrumentNumber;
    }
    const int n = *f.begin();
    f.erase(f.begin());
    journal.push_back("take " + std::to_string(n));
    return n;
  }
  // Giving back a number that is already free leaves the set unchanged, but it still writes a
  // "back" line to the journal.
  void GiveBack(InstrumentKind kind, int number) override {
    free[kind].insert(number);
    journal.push_back("back " + std::to_string(number));
  }

  std::map<InstrumentKind, std::set<int>> free;
  std::vector<std::string> journal;
};

}  // namespace zb::test
