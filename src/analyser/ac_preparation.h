#pragma once
// Turns the schematic's netlist into the analyser's small-signal model: the
// operating point with a transient engine, the rewritten copy of the lines
// with the small-signal values of every device at that point, and the
// element tables read from the copy, with the sources merged or removed,
// helper elements added and the input probe's node made node 1, the node a
// solve drives with 1 V.
#include <span>

#include "analyser/ac_model.h"
#include "model/circuit_model.h"
#include "model/filter_coef_record.h"
#include "simulation/engine_host.h"

namespace zb {

class TrnAnalysis;

// What the preparation reads of the schematic.
struct FrqCircuit {
  // Models, parts by element name, message boxes; must outlive the use.
  EngineHost* Host = nullptr;
  // The netlist text; an empty line ends it.
  std::span<const NetlistLine> Lines;
  // Digital filters 1..5 at 0..4.
  std::span<const FilterCoefRecord> Filters;
};

class AcPreparation {
 public:
  explicit AcPreparation(AcModel& model) : model_(model) {}

  enum class Outcome {
    kPrepared,
    // No operating point: the copy and the values stay as they were, only
    // the gates keep the gains their pre-pass gave them.
    kNoOperatingPoint,
    // The engine refused the circuit as too large to solve.
    kRefused,
  };

  // The full form: a new operating point found with `trn` (reset and loaded
  // here), the line copy rewritten and the small-signal values taken from
  // it.
  Outcome PrepareFull(TrnAnalysis& trn, const FrqCircuit& circuit);

  // The light form: the netlist's lines written over the copy, aligned by
  // name, on the previous operating point.
  void PrepareLight(const FrqCircuit& circuit);

  // Reads the copy into the element tables, the probe nodes of analyser
  // `instrument` from its ".fout" lines, and post-processes the tables for
  // the frequency response or, in impedance mode, for the impedance test.
  // Ends with the node count; a model that does not fit is marked too large.
  void Parse(const FrqCircuit& circuit, int instrument, bool impedance);

 private:
  AcModel& model_;
};

}  // namespace zb
