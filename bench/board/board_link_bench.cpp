// The link's share of the 50 ms tick: an idle step, and a whole circuit
// block built and written (against the stand-in driver, so the figure is the
// link's own work, not the USB transfer).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/board_link.h"
#include "board_standin.h"
#include "platform/named_library.h"

namespace zb {
namespace {

const std::string kStandIn = std::string(ZB_PROGRAM_DIR) + "/" + standin::kLibraryName;

struct BenchHost : BoardLinkHost {
  std::vector<std::string> lines;
  std::uint32_t FunctionCodeWord() const override { return kBoardLinkBit; }
  std::int32_t NetlistGeneration() const override { return 1; }
  std::int32_t ProbeNetGeneration() const override { return 0; }
  int NetlistLineCount() const override { return static_cast<int>(lines.size()); }
  std::string_view NetlistLine(int index) const override { return lines[index]; }
};

// 300 lines: 45 elements the board takes among parts it does not.
std::vector<std::string> Netlist300() {
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    const int n = i % 40 + 1;
    if (i % 20 < 3)
      lines.push_back("r" + std::to_string(i + 1) + " " + std::to_string(n) + " " +
                      std::to_string(n + 1) + " 0 1000");
    else if (i % 2)
      lines.push_back("q" + std::to_string(i + 1) + " " + std::to_string(n) + " 2 0 0 1");
    else
      lines.push_back("d" + std::to_string(i + 1) + " " + std::to_string(n) + " 0 0 1");
  }
  lines.push_back(".vout 2 0");
  return lines;
}

void BM_StepNothingChanged(benchmark::State& state) {
  auto control = platform::NamedLibrary::Open(kStandIn);
  BenchHost host;
  host.lines = Netlist300();
  BoardLink link(host, std::make_unique<UsbIoMng>(kStandIn), BoardAddresses{});
  link.Step();
  link.Step();  // the circuit is sent; from now on nothing changes
  for (auto _ : state) link.Step();
  if (link.CurrentState() != BoardLink::State::kIdle) state.SkipWithError("link not idle");
}
BENCHMARK(BM_StepNothingChanged);

void BM_SendCircuit300Lines(benchmark::State& state) {
  auto library = platform::NamedLibrary::Open(kStandIn);
  auto control =
      library ? reinterpret_cast<standin::ControlFunction>(library->Function("StandInControl"))
              : nullptr;
  if (!control) {
    state.SkipWithError("stand-in driver missing");
    return;
  }
  BenchHost host;
  host.lines = Netlist300();
  BoardLink link(host, std::make_unique<UsbIoMng>(kStandIn), BoardAddresses{});
  long rounds = 0;
  for (auto _ : state) {
    link.Usb().OpenEx(nullptr, true);
    link.SendCircuit(0x0C310000);
    // The stand-in keeps every packet; forget them now and then.
    if (++rounds % 4096 == 0) control(standin::kReset, 0, nullptr);
  }
}
BENCHMARK(BM_SendCircuit300Lines);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
