#pragma once
// The rules of the diode family's part-model dialog (DiodSetPro): diodes,
// Zener diodes and LEDs (kinds 34, 42, 43) and the two diode kinds no
// command places (70, 71). Its kind buttons, the 84-byte diode model with
// its sub-type, the transfer of the model into a test circuit, the computed
// table rows (VF, IR, VR, VZ, RZ, C, trr) and the three graphs.
#include "model/part_param_record.h"
#include "partlib/parts_setup_pro_core.h"

namespace zb {

// Kinds the family's dialog takes besides the placed ones.
inline constexpr PartKind kKindDiodeStack = 70;
inline constexpr PartKind kKindDiodeVariable = 71;

// The choice buttons: diode, Zener diode, LED.
inline constexpr int kDiodeButton = 101;
inline constexpr int kZenerButton = 103;
inline constexpr int kLedButton = 104;

inline constexpr AnalysisSettings kDiodeSettings{1e15, 1e15, 500, 0.01, 0.0};

class DiodSetProCore : public PartsSetupProCore {
 public:
  DiodSetProCore(ModelDialogHost& host, int part_index,
                 std::string_view category = model_dialog::kDiodCategory);

  void LoadPartModel() override;
  bool IsMyKind(PartKind kind) const override;
  void AdjustVariantSection(std::string& name) override;
  void AdjustTableSection(std::string& name) override;
  std::optional<std::string> PickVariantText(std::string_view text) override;
  std::string GetSubject() const override;
  bool ComputeParameter(double& result, std::span<const std::string> conditions,
                        std::string_view row_name) override;
  bool ComputeCurve(GraphRecord& record, std::string_view name) override;
  std::span<double> GetEditParams() override { return edit_.values; }
  void ApplyToPart() override;
  bool SetPartNumber(int number) override;
  std::string DescribeOtherChanges() override;
  bool PollKindChoice() override;
  std::optional<ModelFamily> LibraryFamily() const override;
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

  DiodeParamRecord& Edit() { return edit_; }
  const DiodeParamRecord& Original() const { return original_; }
  // The button of a kind (the diode's for the kinds without one).
  static int ButtonOf(PartKind kind);

 private:
  // Restores the circuit and writes the model and the row's wiring.
  void Transfer(std::string_view purpose, std::span<const std::string> conditions);
  double Idiode();
  bool ComputeTrr(double& result, std::span<const std::string> conditions);

  DiodeParamRecord edit_;
  DiodeParamRecord original_;
  StandardTypeRow type_row_{"Type", ""};
};

}  // namespace zb
