#pragma once
// What the schematic window, the circuit-file reader and the undo history
// need of an instrument window that keeps a settings record (oscilloscope,
// analyser, tester): the record saved and applied, the window created on the
// screen, and the window closed the way the user closes it.
#include <cstdint>
#include <span>

namespace zb {

class InstrumentRecordLink {
 public:
  virtual ~InstrumentRecordLink() = default;
  // The window's current settings into its record (480, 194 or 64 bytes).
  virtual void SaveToRecord(std::span<std::uint8_t> record) = 0;
  // Applies a record: -1 in full, the window rectangle included; any other
  // odd mode only the probe positions; an even mode nothing. The caller
  // repaints and rebuilds the netlist.
  virtual void LoadFromRecord(std::span<const std::uint8_t> record, int mode) = 0;
  // The window was made from a record: its creation keeps the record's
  // rectangle instead of the placement the settings keep.
  virtual void SetRestoredFromRecord() = 0;
  // Creates the window on the screen: placed, its panels attached as its
  // settings say, shown unless its record says hidden.
  virtual void PerformCreate() = 0;
  // Closes as the user does, short of deleting the window: the placement
  // kept, the number given back, the probes parked.
  virtual void CloseWindow() = 0;
};

}  // namespace zb
