#pragma once
// The shell's side of what the circuit-file reader asks of the program: the
// schematic window's parts, plus the main frame taking the placement stored
// in the file.
#include "app/app_ports.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {

class FrameReaderHost : public CircuitWinReaderHost {
 public:
  FrameReaderHost(TCircuitWin& window, ShellWindows& frame)
      : CircuitWinReaderHost(window), frame_(frame) {}

  // With `apply` the frame takes the stored window placement as well as the
  // schematic window its zoom and scroll origin.
  void RestorePlacement(const ViewRecordBytes& view, bool apply) override;

 private:
  ShellWindows& frame_;
};

}  // namespace zb
