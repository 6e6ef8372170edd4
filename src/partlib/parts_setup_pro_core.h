#pragma once
// The rules of a part-model dialog (PartsSetupProDlg): the frame that the
// four families (FET, diode, transistor, op-amp) build on. It edits the
// model of one placed part of its family: the part in hand, its label texts,
// the model-name and sub-type lists, the in-dialog table computed through the
// family's test circuits, the parameter and graph windows beside it, the
// delayed queue in which a typed part number and edited table fields wait
// for two seconds of quiet, the question before unsaved edits are lost, and
// the commands. Windows are reached through ModelDialogView, the schematic
// through ModelDialogHost, timers through TimerPort.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_rect.h"
#include "model/part_kind.h"
#include "partlib/dialog_layouts.h"
#include "partlib/graph_axis.h"
#include "partlib/library_writer.h"
#include "partlib/model_dialog_host.h"
#include "partlib/model_dialog_ids.h"
#include "partlib/model_dialog_port.h"
#include "partlib/model_dialog_view.h"
#include "partlib/model_family.h"
#include "partlib/param_edit_queue.h"
#include "partlib/pram_mng.h"
#include "partlib/test_circuit.h"
#include "partlib/timer_port.h"

namespace zb {

struct LibraryModel;

// What PlaceControl does with one layout row (see PlaceControlRule).
struct ControlPlacement {
  bool paint = false;    // the row's text is painted instead of the control
  bool destroy = false;  // the control goes
  bool set_items = false;
  bool set_caption = false;
  bool set_text = false;
  std::vector<std::string> items;  // list items, or the caption
  std::string text;
  bool move = false;
  IntPoint at;
  bool enabled = true;
};
// PlaceControl's rule for a row (x or y of -1 take the control's own and
// are kept in `row`); `use` is how the row's text serves the control.
ControlPlacement PlaceControlRule(LayoutRow& row, bool has_control, IntPoint control_at,
                                  model_dialog::RowUse use, bool param_window_exists);
// A row text's comma-separated items.
std::vector<std::string> CommaItems(std::string_view text);
// An empty row text or one beginning with ";" means none.
bool RowTextGiven(std::string_view text);

class PartsSetupProCore : public ModelDialogPort {
 public:
  PartsSetupProCore(ModelDialogHost& host, int part_index, std::string_view category);
  ~PartsSetupProCore() override;
  PartsSetupProCore(const PartsSetupProCore&) = delete;
  PartsSetupProCore& operator=(const PartsSetupProCore&) = delete;

  // The window and its timers; set before SetupWindow.
  void Attach(ModelDialogView& view, TimerPort& timers);
  ModelDialogView& View() { return *view_; }

  // --- Set-up and lifecycle.
  void SetupWindow();
  // The framework's Destroy: the three timers go.
  void Destroy();
  void SelectPart(int part_index);
  bool FindCurrentPart();
  // Hides the dialog with its windows; the number goes negative, the timers
  // stop.
  void CloseChildren();
  // The schematic window's notice: mode 0 the user asked for the part's
  // properties, mode 1 the part is about to be removed.
  void PartNotify(int mode, int part_index);
  bool SwitchPart(int number, bool no_question);

  // --- Window messages.
  void EvTimer(int id);
  // Up or Down forwarded by table field `field`.
  void EvTableKey(int field, FieldKey key);
  bool CanClose();
  void CmOk();
  void CmCancel();
  void CmApply();
  void CmRegister();
  void CmDelete();
  void CmParamWindow();
  void CmGraphWindow();
  // `previous_text` is what the box showed before the new selection.
  void CbnModelSelChange(std::string_view previous_text);
  void CbnSubTypeSelChange();
  void UdnPartNumber(int delta);

  // --- Rebuilds and refreshes.
  bool RebuildParamTable(bool recompute);
  bool RebuildParamWindow();
  bool RebuildGraphWindow(bool recompute);
  void RefreshTableRow(int row, bool recompute);
  void RefreshGraph(int graph, bool recompute);
  void RecomputeTableField(int field);
  void SelectSubType(int sub_type);
  void ShowModelName(std::optional<std::string_view> name = std::nullopt);
  void ShowDesignator();
  void LoadModelName();
  bool ConfirmDiscard(int flags);

  // --- Slots with the frame's behaviour; the families override some.
  virtual void LoadPartModel() = 0;
  virtual bool IsMyKind(PartKind kind) const = 0;
  bool IsMyKindAlive(PartKind kind) const;
  virtual bool IsUnchanged(int flags) const;
  virtual void ApplyToPart();
  // Makes the family's part with this number current; true when its kind
  // differs from the current kind.
  virtual bool SetPartNumber(int number);
  virtual std::string GetSubject() const;
  virtual std::int32_t EncodeSubType(int sub_type) const { return sub_type; }
  virtual std::optional<std::string> PickVariantText(std::string_view text) {
    return std::string(text);
  }
  virtual void AdjustTableSection(std::string& name) { (void)name; }
  virtual std::string DescribeOtherChanges() { return {}; }
  virtual bool PollKindChoice() { return false; }
  virtual void DelayedUpdate() {}
  std::string GetSubTypeCaption();
  virtual void ReloadLibrary();
  virtual void CommitEdit() = 0;
  std::string GetModelName() const { return labels_[1]; }
  int GetMaxPartNumber() const;
  // The family's part with that number (-1: the current one), or -1.
  int FindPartByNumber(int number) const;
  std::string GetDesignator() const;
  virtual int GetSubType() const = 0;
  virtual void SetSubType(int sub_type) = 0;
  virtual void FillSubTypeList();
  void FillModelList();
  virtual void LoadLibraryEntry(const LibraryModel& model) = 0;
  // The picture the family shows for the edited model, or 0.
  virtual int PictureId() const { return 0; }
  // After a test circuit was loaded (the op-amp keeps some of its nodes).
  virtual void TestCircuitLoaded() {}
  // The part's label texts as read, for a family that reads them its way.
  virtual void AdjustLabels(std::array<std::string, 3>& labels) { (void)labels; }

  // The family's library (none: the kind has no library list).
  virtual std::optional<ModelFamily> LibraryFamily() const = 0;
  // The built-in sub-type list of the kind in hand.
  virtual std::vector<std::string> BuiltInSubTypes() const = 0;
  // The model's type word and its doubles, edit and reference copies.
  virtual std::int32_t EditWord() const = 0;
  virtual std::int32_t OriginalWord() const = 0;
  virtual std::span<const double> OriginalParams() const = 0;
  virtual const TypeRowWriter& TypeRow() const = 0;

  // --- ModelDialogPort.
  std::string GetTestCircuitName() const override { return circuit_.Name(); }
  void LoadTestCircuit(std::string_view name, const ParamSection& section, int cell) override;
  void RefreshAfterParamEdit() override;
  void ParamWindowClosed() override;
  void GraphWindowClosed() override;
  std::span<const double> CurveBuffer(int k) const override;
  int SubTypeSelection() const override;

  // --- What the window reads.
  int LayoutSection() const { return layout_section_; }
  bool HasLayout() const { return layout_section_ >= 0; }
  bool HasTable() const { return has_table_; }
  PramMng* Table() { return table_.get(); }
  const LayoutRow& Row(int row) const;
  LayoutRow& MutableRow(int row);
  void SetPaintFlag(int row, bool on);
  bool PaintFlag(int row) const {
    return row >= 0 && row < model_dialog::kPaintedRows && paint_[row];
  }
  // The painted texts of the layout rows: text, place.
  struct PaintedRow {
    IntPoint at;
    std::string text;  // CP932
  };
  std::vector<PaintedRow> PaintedRows();
  const std::string& Category() const { return category_; }
  int PartIndex() const { return part_index_; }
  PartKind Kind() const { return kind_; }
  int Number() const { return number_; }
  const std::array<std::string, 3>& Labels() const { return labels_; }
  int LibraryModelCount() const { return model_count_; }
  bool ParamWindowShown() const { return param_shown_; }
  bool GraphWindowShown() const { return graph_shown_; }
  const ParamEditQueue& Queue() const { return queue_; }
  TestCircuit& Circuit() { return circuit_; }
  ModelDialogHost& Host() { return host_; }
  CircuitModel& Model() { return host_.Model(); }
  const CircuitModel& Model() const { return host_.Model(); }
  // One busy flag for every part-model dialog's queue.
  static bool& SharedBusyFlag();

 protected:
  // The curve buffers the families fill.
  double& CurvePoint(int curve, int point) { return curves_[curve * kMaxCurvePoints + point]; }
  void ClearCurves();
  std::array<std::string, 3>& MutableLabels() { return labels_; }
  // The part in hand, set by the families' channel and kind controls.
  void SetKind(PartKind kind) { kind_ = kind; }
  // Row `row` of the category's layout section; the model name box's text as
  // its readers take it.
  std::string ModelNameFromBox() const;
  void Message(std::string_view text, std::string_view caption, unsigned flags);
  int AskMessage(std::string_view text, std::string_view caption, unsigned flags);

 private:
  void StartTimer(int id, int milliseconds, std::string_view caption);
  void QueueStep();
  void Reopen();
  PartRecord* CurrentPart();

  ModelDialogHost& host_;
  ModelDialogView* view_ = nullptr;
  TimerPort* timers_ = nullptr;
  std::string category_;
  int layout_section_ = -1;
  bool has_table_ = false;
  IntPoint table_origin_{model_dialog::kTableDefaultX, model_dialog::kTableDefaultY};
  int part_index_ = -1;
  PartKind kind_ = 0;
  int number_ = 0;
  std::array<std::string, 3> labels_;
  int model_count_ = 0;
  std::array<bool, model_dialog::kPaintedRows> paint_{};
  std::unique_ptr<PramMng> table_;
  int table_section_ = -1;
  IntRect table_rect_{};
  bool param_shown_ = false;
  bool graph_shown_ = false;
  ParamEditQueue queue_;
  bool deferred_name_ = false;
  std::vector<double> curves_;
  TestCircuit circuit_;
  std::vector<LayoutRow> rows_;  // the category's layout rows
  LayoutRow no_row_;
};

}  // namespace zb
