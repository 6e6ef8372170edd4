#pragma once
// The rules of the bipolar transistors' part-model dialog (TrSetPro): NPN
// and PNP (kinds 36, 37), the 180-byte transistor model with its sub-type
// word, the transfer of the model into a test circuit, the computed table
// rows (Icbo, Iebo, hFE, Vbe, Vbe(sat), Vce(sat), Cob and fT with the AC
// engine), the nine graphs and the cross-checks of the emission parameters.
#include "model/part_param_record.h"
#include "partlib/parts_setup_pro_core.h"

namespace zb {

inline constexpr int kNpnButton = 101;
inline constexpr int kPnpButton = 102;

inline constexpr AnalysisSettings kTrParamSettings{1e15, 1e15, 500, 0.1, 0.0};
inline constexpr AnalysisSettings kTrGraphSettings{1e15, 1e15, 100, 0.01, 0.0};

class TrSetProCore : public PartsSetupProCore {
 public:
  TrSetProCore(ModelDialogHost& host, int part_index,
               std::string_view category = model_dialog::kTrCategory);

  void LoadPartModel() override;
  bool IsMyKind(PartKind kind) const override { return kind == kKindNpn || kind == kKindPnp; }
  std::int32_t EncodeSubType(int sub_type) const override;
  void AdjustTableSection(std::string& name) override { name += Kind() == kKindPnp ? "p" : "n"; }
  std::string DescribeOtherChanges() override;
  bool PollKindChoice() override;
  bool ComputeParameter(double& result, std::span<const std::string> conditions,
                        std::string_view row_name) override;
  bool ComputeCurve(GraphRecord& record, std::string_view name) override;
  std::span<double> GetEditParams() override { return edit_.values; }
  int CheckParameter(double value, int parameter) override;
  void ApplyToPart() override;
  bool IsUnchanged(int flags) const override;
  bool SetPartNumber(int number) override;
  std::optional<ModelFamily> LibraryFamily() const override { return ModelFamily::kTransistor; }
  std::vector<std::string> BuiltInSubTypes() const override;
  int GetSubType() const override;
  void SetSubType(int sub_type) override;
  void LoadLibraryEntry(const LibraryModel& model) override;
  void CommitEdit() override { original_ = edit_; }
  std::int32_t EditWord() const override { return edit_.word; }
  std::int32_t OriginalWord() const override { return original_.word; }
  std::span<const double> OriginalParams() const override { return original_.values; }
  const TypeRowWriter& TypeRow() const override { return type_row_; }
  int PictureId() const override { return edit_.word >= 0 ? 5080 : 5081; }

  TransistorParamRecord& Edit() { return edit_; }
  // The sign of the model: +1 NPN, -1 PNP (by the type word).
  double Sign() const { return edit_.word < 0 ? -1.0 : 1.0; }
  // Current gain at a collector-emitter voltage: the Early effect on hFE
  // (none when VAF is 0).
  double BetaAt(double vce) const;

 private:
  void Transfer(std::string_view purpose, int graph, std::span<const std::string> conditions);
  void OpenEmitter();
  void OpenCollector();
  // Adjusts the base drive until the collector (or, with `emitter`, the
  // emitter) current is `target`; false when a solve fails or `limit`
  // corrections do not reach the tolerance.
  bool AdjustCurrent(double target, double gain, int limit, bool emitter);
  // The fT rewiring: the base through RB + 1 MOhm, the collector measured
  // by "rr4l".
  void RewireForFt();
  // The frequency where the small-signal current gain is 1; false after
  // `tries` or when a solve fails.
  bool FindFt(double& f, int tries, double ceiling);
  double Ic();

  TransistorParamRecord edit_;
  TransistorParamRecord original_;
  SignedTypeRow type_row_{"NP", "NPN", "PNP"};
};

}  // namespace zb
