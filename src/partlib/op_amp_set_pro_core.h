#pragma once
// The rules of the op-amps' part-model dialog (OpAmpSetPro): kinds 30
// (without supply pins) and 38 (with them), the supply-voltage text, the
// 100-byte op-amp model with its input type, the input stage built from the
// bias and offset currents, the transfer of the model into a test circuit,
// the computed table rows (VO, IO, IB, AVO, VOM, SR, GBW), the six graphs
// and the cross-checks of the pole frequencies and input currents.
#include "model/part_param_record.h"
#include "partlib/parts_setup_pro_core.h"

namespace zb {

inline constexpr int kSupplyPinsButton = 101;    // "あり"
inline constexpr int kNoSupplyPinsButton = 102;  // "なし"

inline constexpr AnalysisSettings kOpAmpSettings{1e15, 1e15, 500, 0.01, 0.0};

class OpAmpSetProCore : public PartsSetupProCore {
 public:
  OpAmpSetProCore(ModelDialogHost& host, int part_index,
                  std::string_view category = model_dialog::kOpAmpCategory);

  // The set-up, then the supply text.
  void SetupSupply();
  void LoadPartModel() override;
  bool IsMyKind(PartKind kind) const override {
    return kind == kKindOpAmp || kind == kKindOpAmpSupply;
  }
  void ParameterChanged(int parameter) override;
  void TestCircuitLoaded() override;
  void AdjustLabels(std::array<std::string, 3>& labels) override;
  bool ComputeParameter(double& result, std::span<const std::string> conditions,
                        std::string_view row_name) override;
  bool ComputeCurve(GraphRecord& record, std::string_view name) override;
  std::span<double> GetEditParams() override { return edit_.values; }
  int CheckParameter(double value, int parameter) override;
  void ApplyToPart() override;
  bool SetPartNumber(int number) override;
  std::string DescribeOtherChanges() override;
  bool PollKindChoice() override;
  void DelayedUpdate() override;
  std::optional<ModelFamily> LibraryFamily() const override { return ModelFamily::kOpAmp; }
  std::vector<std::string> BuiltInSubTypes() const override;
  int GetSubType() const override { return edit_.word; }
  void SetSubType(int sub_type) override { edit_.word = sub_type; }
  void LoadLibraryEntry(const LibraryModel& model) override;
  void CommitEdit() override { original_ = edit_; }
  std::int32_t EditWord() const override { return edit_.word; }
  std::int32_t OriginalWord() const override { return original_.word; }
  std::span<const double> OriginalParams() const override { return original_.values; }
  const TypeRowWriter& TypeRow() const override { return type_row_; }
  int PictureId() const override;
  // The supply label's text: "  -" + supply + "V  ".
  std::string SupplyLabel() const;

  OpAmpParamRecord& Edit() { return edit_; }
  const DiodeParamRecord& Junction() const { return junction_; }
  // The nodes kept at loading: minus and plus inputs, junction, output,
  // source.
  struct Nodes {
    int minus = 0, plus = 0, junction = 0, output = 0, source = 0;
  };
  const Nodes& KeptNodes() const { return nodes_; }

 private:
  // Restores the circuit and writes the model, input stage and wiring.
  void Transfer(std::string_view purpose, int graph, std::span<const std::string> conditions);
  // The small-signal model at the operating point.
  bool AcModel();
  double Vout() { return Circuit().V(nodes_.output); }
  double Current(std::string_view resistor);
  bool Reversed() const;
  bool ComputeVo(double& result);
  bool BalanceInputs();

  OpAmpParamRecord edit_;
  OpAmpParamRecord original_;
  DiodeParamRecord junction_;
  Nodes nodes_;
  StandardTypeRow type_row_;
};

}  // namespace zb
