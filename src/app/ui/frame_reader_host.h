#pragma once
// The shell's side of what the circuit-file reader asks of the program: the
// schematic window's parts, plus the main frame taking the placement stored
// in the file.
#include <filesystem>
#include <functional>

#include "app/app_ports.h"
#include "app/tool_bars.h"
#include "app/window_metrics.h"
#include "common/int_rect.h"
#include "model/instrument_position.h"
#include "schematic/ui/circuit_win_reader_host.h"

namespace zb {

class FrameReaderHost : public CircuitWinReaderHost {
 public:
  // `frame_metrics` measures the frame for the centring of the start
  // circuits and the instruments' positions; without it both are skipped.
  FrameReaderHost(TCircuitWin& window, ShellWindows& frame, const WindowMetrics& metrics,
                  const FrameMetrics* frame_metrics = nullptr)
      : CircuitWinReaderHost(window),
        frame_(frame),
        metrics_(metrics),
        frame_metrics_(frame_metrics) {}

  const FrameMetrics* Metrics() const override { return frame_metrics_; }
  // The application's bars, which take the layout stored in a file.
  void SetBars(ToolBars* bars) { bars_ = bars; }
  void ApplyBarLayout(const BarLayoutState& state, bool relayout) override;
  void SetInstrumentButton(int command, bool pressed) override;

  // Guide pages have no grid; other circuits take the frame's stored grids.
  void ApplyGrid(bool guide_page) override;
  // With `apply` the frame takes the stored window placement as well as the
  // schematic window its zoom and scroll origin.
  void RestorePlacement(const ViewRecordBytes& view, double file_version, bool apply) override;
  // A signal file named in the circuit opens in the window's sound-file
  // slots; relative names lie below `document_folder`.
  void SetDocumentFolder(std::filesystem::path folder) { document_folder_ = std::move(folder); }
  bool OpenSignalFile(std::string_view stored_name, int generator) override;
  // A read that fails after the clearing leaves the circuit as File New does.
  void SetResetCircuit(std::function<void()> reset) { reset_circuit_ = std::move(reset); }
  void ResetCircuit() override {
    if (reset_circuit_) reset_circuit_();
  }

 private:
  ShellWindows& frame_;
  const WindowMetrics& metrics_;
  const FrameMetrics* frame_metrics_;
  std::filesystem::path document_folder_;
  ToolBars* bars_ = nullptr;
  std::function<void()> reset_circuit_;
};

}  // namespace zb
