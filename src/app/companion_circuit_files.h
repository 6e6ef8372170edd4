#pragma once
// Circuit files for the running program: saving goes through the companion
// library's FileSave, reading through the circuit-file reader.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/app_ports.h"
#include "app/companion_binding.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_model.h"
#include "model/instrument_position.h"
#include "schematic/schematic_ids.h"

namespace zb {

class SignalFileSlots;
class CircuitSaveRecord;

// What the schematic window shows: its zoom against its standard zoom and
// its scroll origin in sheet units.
struct SchematicView {
  int zoom = kDefaultZoom;
  int standard_zoom = kDefaultZoom;
  IntPoint scroll_origin{};
};

class CompanionCircuitFiles : public CircuitFiles {
 public:
  // `model` gives the circuit to save (null: an empty circuit); `reader`
  // reads into the circuit in use (null: no file can be read); `state` holds
  // what the last read gave beside the model (function code, step time,
  // client offsets), which the save stores again.
  CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                        std::function<CircuitModel*()> model, CircuitFileReader* reader = nullptr,
                        CircuitFileState* state = nullptr,
                        const GeneratorLines* generator_lines = nullptr);

  // The application's untitled flag, cleared with the circuit's modified
  // flag once a save the user asked for is on disk.
  void SetUntitledFlag(std::int32_t* flag) { untitled_flag_ = flag; }
  // The frame's measurements; while it gives none, the client offsets the
  // last read gave are saved again.
  void SetFrameMetrics(std::function<const FrameMetrics*()> metrics) {
    frame_metrics_ = std::move(metrics);
  }
  // The bars' layout as the save stores it; without it the record is empty.
  void SetBarLayout(std::function<BarLayoutRecord()> bar_layout) {
    bar_layout_ = std::move(bar_layout);
  }
  // The schematic window's zoom and scroll origin; without it the standard
  // zoom at the sheet's origin.
  void SetViewSource(std::function<SchematicView()> view) { view_ = std::move(view); }
  // The continuous analysis' time step in seconds; without it the step the
  // last read gave.
  void SetTimeStepSource(std::function<double()> step) { time_step_ = std::move(step); }
  // The schematic's background colour; without it white.
  void SetBackgroundSource(std::function<std::uint32_t()> colour) {
    background_ = std::move(colour);
  }
  // The generators' signal files: the sound-file window's input slots, those
  // below `document_folder` stored relative to it.
  void SetSignalFiles(const SignalFileSlots* sound, std::filesystem::path document_folder) {
    sound_ = sound;
    document_folder_ = std::move(document_folder);
  }
  // The instrument windows, their settings records and the sheet objects
  // fill their parts of the record here (their windows come with their own
  // subsystems).
  void SetRecordFiller(std::function<void(CircuitSaveRecord&)> filler) {
    record_filler_ = std::move(filler);
  }

  CircuitReadOutcome ReadCircuitFile(const std::filesystem::path& file, bool interactive,
                                     int& file_kind_word) override;
  void SetReadOptions(const CircuitReadOptions& options) override;
  CircuitSaveResult SaveCircuit(const std::filesystem::path& file, bool interactive) override;
  void ResetFileState() override;

 private:
  CompanionBinding& binding_;
  ShellWindows& windows_;
  std::function<CircuitModel*()> model_;
  CircuitFileReader* reader_;
  CircuitFileState* state_;
  const GeneratorLines* generator_lines_;
  std::int32_t* untitled_flag_ = nullptr;
  std::function<const FrameMetrics*()> frame_metrics_;
  std::function<BarLayoutRecord()> bar_layout_;
  std::function<SchematicView()> view_;
  std::function<double()> time_step_;
  std::function<std::uint32_t()> background_;
  const SignalFileSlots* sound_ = nullptr;
  std::filesystem::path document_folder_;
  std::function<void(CircuitSaveRecord&)> record_filler_;
};

}  // namespace zb
