#pragma once
// The part-model dialog (PartsSetupProDlg, dialog 5000 "部品定数の設定"): a
// modeless dialog of the schematic window that edits the model of one
// placed part of its family. Its controls are placed by the family's layout
// rows; its rules (PartsSetupProCore and the family's core) decide
// everything else. The families add their kind buttons and pictures.
#include <QBasicTimer>
#include <QDialog>
#include <QPointer>
#include <map>
#include <memory>

#include "partlib/model_dialog_view.h"
#include "partlib/parts_setup_pro_core.h"
#include "partlib/timer_port.h"
#include "partlib/ui/parts_graph.h"
#include "partlib/ui/parts_param_set.h"
#include "partlib/ui/qt_pram_fields.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zb {

class PartsSetupProDlg : public QDialog, public ModelDialogView, public TimerPort {
  Q_OBJECT

 public:
  ~PartsSetupProDlg() override;

  // The framework's set-up: the rules' set-up (controls placed by the
  // layout), then the family's controls. Shows the dialog.
  virtual void SetupWindow();
  PartsSetupProCore& Core() { return *core_; }
  // The folder of the dialogs' pictures.
  void SetPictureFolder(std::filesystem::path folder) { pictures_ = std::move(folder); }

  QWidget* Control(int id) const;
  PartsParamSet* ParamWindow() const { return param_window_; }
  PartsGraph* GraphWindow() const { return graph_window_; }
  // The row of OK and Cancel in screen coordinates, which the windows beside
  // the dialog leave visible.
  QRect ButtonsOnScreen() const;

  // --- ModelDialogView.
  const void* Owner() const override { return static_cast<const QWidget*>(this); }
  bool WindowExists() const override { return true; }
  bool IsShown() const override { return isVisible(); }
  void ShowDialog() override;
  void HideDialog() override { hide(); }
  void PlaceControls() override;
  void ClearModelList() override;
  void AddModelName(std::string_view name) override;
  std::string ModelNameText() const override;
  void SetModelNameText(std::string_view text) override;
  bool SelectModelName(std::string_view text) override;
  int ModelSelection() const override;
  std::string ModelListItem(int index) const override;
  void SetSubTypeItems(std::span<const std::string> items) override;
  void SelectSubTypeItem(int index) override;
  int SubTypeItem() const override;
  void EnableSubTypes(bool enabled) override;
  std::string DesignatorText() const override;
  void SetDesignatorText(std::string_view text) override;
  bool TakeDesignatorModified() override;
  void SetButtonCaption(int id, std::string_view caption) override;
  PramFieldHost& TableFields() override { return fields_; }
  void DropTable(const IntRect& area) override;
  void FitToTable(const IntRect& table) override;
  void RepaintTable() override { update(); }
  void RepaintPicture() override { update(); }
  bool ParamWindowExists() const override { return param_window_ != nullptr; }
  std::string ParamWindowSection() const override;
  void BuildParamWindow(bool show) override;
  void ShowParamWindow(bool show) override;
  void ParamWindowShowValues() override;
  void ParamWindowApplyPending(bool redisplay) override;
  void DropParamWindow() override;
  bool GraphWindowExists() const override { return graph_window_ != nullptr; }
  std::string GraphWindowSection() const override;
  void BuildGraphWindow(bool show) override;
  void ShowGraphWindow(bool show) override;
  void RecomputeGraphs(int graph) override;
  void InvalidateGraphs(int graph) override;
  void DropGraphWindow() override;
  int CheckedChoice() const override;
  void CheckChoice(int id) override;

  // --- TimerPort.
  bool StartTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;

 protected:
  PartsSetupProDlg(QWidget* parent, ModelDialogHost& host, std::unique_ptr<PartsSetupProCore> core);

  // The family's picture and the texts around it.
  virtual void PaintPicture(QPainter& painter);
  // Draws picture `id` stretched into 184 x 115 at (2, 18), its white the
  // button face.
  void DrawPicture(QPainter& painter, int id);
  // A kind button of the family.
  void AddChoice(int id, const QString& caption, int x, int y, int width, int height);
  QFont DialogFont() const;

  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void MakeControls();
  void PlaceControl(int row, int id, model_dialog::RowUse use);

  ModelDialogHost& host_;
  std::unique_ptr<PartsSetupProCore> core_;
  std::filesystem::path pictures_;
  std::map<int, QPointer<QWidget>> controls_;
  QComboBox* model_box_ = nullptr;
  QComboBox* sub_type_box_ = nullptr;
  QLineEdit* number_edit_ = nullptr;
  std::string shown_model_text_;  // the model box's text before a choice
  QButtonGroup* choices_ = nullptr;
  std::map<int, QBasicTimer> timers_;
  QtPramFields fields_;
  QPointer<PartsParamSet> param_window_;
  QPointer<PartsGraph> graph_window_;
};

// The dialogs' Gothic face at a pixel height.
QFont ModelDialogFont(int pixel_height = 13);

}  // namespace zb
