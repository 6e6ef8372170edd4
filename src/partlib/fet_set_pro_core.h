#pragma once
// The rules of the field-effect transistors' part-model dialog (FetSetPro):
// N- and P-channel junction FETs (kinds 49, 50), MOS FETs (51, 52) and MOS
// FETs with a back gate (53, 54). The channel choice, the JFET and MOSFET
// model records with their sub-type word, the transfer of an edited model
// into a test circuit, the "*N" texts of the parameter table, its nine
// computed rows and the ten graphs.
#include <array>

#include "model/part_param_record.h"
#include "partlib/parts_setup_pro_core.h"

namespace zb {

inline constexpr int kNchButton = 101;
inline constexpr int kPchButton = 102;

inline constexpr AnalysisSettings kFetSettings{1e15, 1e15, 200, 0.01, 0.0};

class FetSetProCore : public PartsSetupProCore {
 public:
  FetSetProCore(ModelDialogHost& host, int part_index,
                std::string_view category = model_dialog::kFetCategory);

  void LoadPartModel() override;
  bool IsMyKind(PartKind kind) const override {
    return kind >= kKindNJfet && kind <= kKindPMosBackGate;
  }
  std::string ExpandTestCell(std::string_view text) override;
  void AdjustParamWindowSection(std::string& name) override { name = Prefix() + name; }
  void AdjustVariantSection(std::string& name) override { name = Prefix() + name; }
  void AdjustTableSection(std::string& name) override;
  void ParameterChanged(int parameter) override;
  bool ComputeParameter(double& result, std::span<const std::string> conditions,
                        std::string_view row_name) override;
  bool ComputeCurve(GraphRecord& record, std::string_view name) override;
  std::span<double> GetEditParams() override;
  int CheckParameter(double value, int parameter) override;
  void ApplyToPart() override;
  bool IsUnchanged(int flags) const override;
  bool SetPartNumber(int number) override;
  std::string GetSubject() const override;
  std::int32_t EncodeSubType(int sub_type) const override;
  std::string DescribeOtherChanges() override;
  bool PollKindChoice() override;
  std::optional<ModelFamily> LibraryFamily() const override;
  std::vector<std::string> BuiltInSubTypes() const override;
  int GetSubType() const override;
  void SetSubType(int sub_type) override;
  void LoadLibraryEntry(const LibraryModel& model) override;
  void CommitEdit() override;
  std::int32_t EditWord() const override;
  std::int32_t OriginalWord() const override;
  std::span<const double> OriginalParams() const override;
  const TypeRowWriter& TypeRow() const override { return type_row_; }
  int PictureId() const override;
  // The texts drawn above the picture when layout row 5 is closed: the
  // variant's name and, for a MOSFET, its mode 14 units lower.
  std::vector<std::string> PictureTexts() const;

  bool IsJfet() const { return Kind() == kKindNJfet || Kind() == kKindPJfet; }
  bool BackGate() const { return Kind() == kKindNMosBackGate || Kind() == kKindPMosBackGate; }
  // +1 N channel, -1 P channel.
  double Sign() const { return Kind() % 2 == 1 ? 1.0 : -1.0; }
  // A MOSFET whose VTO puts it in enhancement mode.
  bool Enhancement() const;
  double Beta() const;  // the square law's factor: BETA, or BETA / 2 for a MOSFET
  double Vto() const;
  double Lambda() const;
  JfetParamRecord& JfetModel() { return jfet_; }
  MosfetParamRecord& MosfetModel() { return mosfet_; }

 private:
  std::string Prefix() const { return IsJfet() ? "J" : "M"; }
  std::int32_t& Word() { return IsJfet() ? jfet_.word : mosfet_.word; }
  void Transfer(std::string_view purpose, int graph, std::span<const std::string> conditions);
  // The drain current, without the off conductance's part.
  double Idrain();
  // Drives the gate until the drain carries `target`; false when a solve
  // fails or 50 tries do not reach the tolerance.
  bool AdjustGate(double target, double vds);
  // |Yfs| by a gate step of a thousandth of VTO around the operating point.
  bool Transconductance(double& value);
  double Cap(std::string_view name);
  double Cgx(int which);

  JfetParamRecord jfet_;
  JfetParamRecord jfet_original_;
  MosfetParamRecord mosfet_;
  MosfetParamRecord mosfet_original_;
  std::array<std::string, 10> cells_;  // the "*N" texts
  SignedTypeRow type_row_{"NP", "Nch", "Pch"};
};

}  // namespace zb
