#pragma once
// What the parameter tables, the parameter window and the characteristic
// graphs need of the part-model dialog they belong to. The dialogs implement
// it; a table that belongs to no dialog (the parameter window's) has none.
#include <span>
#include <string>
#include <string_view>

namespace zb {

struct GraphRecord;
struct ParamSection;

class ModelDialogPort {
 public:
  virtual ~ModelDialogPort() = default;

  // A variant text "*<digit>" becomes a value computed from the edited
  // model; any other text comes back as it is.
  virtual std::string ExpandTestCell(std::string_view text) { return std::string(text); }
  // The test circuit loaded in the dialog's transient engine.
  virtual std::string GetTestCircuitName() const { return {}; }
  // Loads the test circuit of that name: one netlist line per row, taken
  // from `cell` of each row of `section`.
  virtual void LoadTestCircuit(std::string_view name, const ParamSection& section, int cell) {
    (void)name, (void)section, (void)cell;
  }
  // One computed value of the table: the row's name picks the computation,
  // the condition texts are its measuring conditions.
  virtual bool ComputeParameter(double& result, std::span<const std::string> conditions,
                                std::string_view row_name) {
    (void)conditions, (void)row_name;
    result = 0.0;
    return false;
  }
  // The doubles of the edited model (the record after its type word).
  virtual std::span<double> GetEditParams() { return {}; }
  // 0 accepts `value` for parameter `parameter` and stores it (the dialog may
  // store a corrected value); non-zero refuses it or says that other
  // parameters changed with it.
  virtual int CheckParameter(double value, int parameter) {
    const std::span<double> block = GetEditParams();
    if (parameter >= 0 && static_cast<std::size_t>(parameter) < block.size()) {
      block[parameter] = value;
    }
    return 0;
  }
  // A parameter the window stored or refused.
  virtual void ParameterChanged(int parameter) { (void)parameter; }
  // After the window applied its queued edits: the dialog's table and
  // graphs are computed again.
  virtual void RefreshAfterParamEdit() {}
  // The user closed the parameter window (its edits are applied).
  virtual void ParamWindowClosed() {}
  // Rewrites the section name the parameter window is built from.
  virtual void AdjustParamWindowSection(std::string& name) { (void)name; }

  // --- The characteristic graphs.
  // Rewrites the graph list's section name for the kind in hand.
  virtual void AdjustVariantSection(std::string& name) { (void)name; }
  // Fills the curve buffers for one graph (`record` may get its default
  // ranges); false when the graph cannot be computed.
  virtual bool ComputeCurve(GraphRecord& record, std::string_view name) {
    (void)record, (void)name;
    return false;
  }
  // Curve `k` of the buffers ComputeCurve fills.
  virtual std::span<const double> CurveBuffer(int k) const {
    (void)k;
    return {};
  }
  // The index chosen in the sub-type box: it picks the axes' factors.
  virtual int SubTypeSelection() const { return 0; }
  // The user closed the graph window.
  virtual void GraphWindowClosed() {}
};

}  // namespace zb
