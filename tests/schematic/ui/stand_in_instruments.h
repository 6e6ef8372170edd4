#pragma once
// Instrument windows standing in for the oscilloscope, analyser and tester
// windows until those exist: they join the tick and count their steps; the
// tester counts itself in TesterCount and the analysis' notices.
#include "schematic/tester_link.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/instrument_window_factory.h"

namespace zb::test {

class StandInInstrument : public TBaseZolveryWindow {
 public:
  StandInInstrument(InstrumentOwner& owner, const QString& caption, int number)
      : TBaseZolveryWindow(owner.InstrumentParent(), &owner, caption), number(number) {
    resize(60, 40);
  }
  void Step() override {
    TBaseZolveryWindow::Step();
    // Counted after the base step, so steps equals the number of ticks this window received.
    ++steps;
  }
  int number;
  int steps = 0;
};

class StandInTester : public StandInInstrument, public DigitalTesterLink {
 public:
  StandInTester(InstrumentOwner& owner, const QString& caption, int number)
      : StandInInstrument(owner, caption, number), model_(owner.Model()) {
    ++model_.TesterCount;
  }
  ~StandInTester() override { --model_.TesterCount; }
  void SetUpdateFlag() override { ++update_flags; }
  void RequestUpdate() override { ++update_requests; }
  // With ammeter set it reports current mode and 0.001, otherwise mode 1 and 1e12.
  ModelHost::TesterState TesterState() const override {
    return {true, ammeter ? ModelHost::kTesterCurrentMode : 1, ammeter ? 0.001 : 1e12};
  }
  bool ammeter = false;
  int update_flags = 0;
  int update_requests = 0;

 private:
  // Held by reference from owner.Model(); the destructor writes through it.
  CircuitModel& model_;
};

inline InstrumentWindowFactory StandInFactory() {
  InstrumentWindowFactory f;
  auto plain = [](InstrumentOwner& owner, const QString& caption,
                  int number) -> TBaseZolveryWindow* {
    return new StandInInstrument(owner, caption, number);
  };
  f.Oscilloscope = plain;
  f.Analyzer = plain;
  f.Tester = [](InstrumentOwner& owner, const QString& caption, int number) -> TBaseZolveryWindow* {
    return new StandInTester(owner, caption, number);
  };
  return f;
}

}  // namespace zb::test
