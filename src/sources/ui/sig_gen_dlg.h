#pragma once
// The signal generator dialog (3000): the nine waveforms of one generator,
// voltage or current output, the signal file and the one-click step. Its
// rules are SigGenRules; the window lays the controls out and runs the
// timer and the file chooser.
#include <QDialog>
#include <QTimer>
#include <memory>

#include "common/ui/widget_controls.h"
#include "sources/sig_gen_rules.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace zb {

class TSigGenDlg : public QDialog {
  Q_OBJECT

 public:
  TSigGenDlg(QWidget* parent, CircuitModel& model, int part_index,
             const SourceDialogContext& context);
  ~TSigGenDlg() override;

  // False when the part cannot be edited (a box has said why).
  bool CanOpen() const { return can_open_; }
  WidgetControls& Controls() { return controls_; }
  SigGenRules& Rules() { return *rules_; }
  // Timer 100, one-shot.
  QTimer& StepTimer() { return timer_; }

  void accept() override;
  void reject() override;

 private:
  QGroupBox* WaveformBox();
  QGroupBox* LineGroup(const char* title, int box_a, const char* name_a, int box_b,
                       const char* name_b, const int (&edits)[4], const char* const (&labels)[4],
                       const char* const (&units)[4], int unit_static);
  QGroupBox* SingleGroup(const char* title, int start, const char* start_label, int out,
                         const char* out_label, int unit_static);
  QGroupBox* CommonBox();
  QGroupBox* OutputBox();
  QGroupBox* FileBox();
  QGroupBox* StepBox();
  QLineEdit* Edit(int id, bool restarts_timer);
  void Row(QGridLayout* grid, int row, const char* label, QWidget* field, QWidget* unit);
  void RestartTimer(int ms) { timer_.start(ms); }
  void LoadFile();

  WidgetControls controls_;
  std::unique_ptr<SigGenRules> rules_;
  QTimer timer_;
  bool can_open_ = false;
};

}  // namespace zb
