#pragma once
// The digital-filter designer (3400): a characteristic graph and a
// coefficient graph, the sampling frequency, tap count, window and display
// gain, and the three file buttons. Its rules are MakeDfRules; the window
// lays out the controls, polls the edits on a timer and draws the graphs.
#include <QDialog>
#include <QTimer>
#include <map>
#include <memory>

#include "common/ui/widget_controls.h"
#include "partdlg/make_df_layout.h"
#include "partdlg/make_df_rules.h"
#include "partdlg/ui/make_df_painter.h"

class QLineEdit;
class QScrollBar;

namespace zb {

class TMakeDFDlg : public QDialog, private FilterDesignView {
  Q_OBJECT

 public:
  TMakeDFDlg(QWidget* parent, FilterDesignWork& work, const FilterDialogContext& context);
  ~TMakeDFDlg() override;

  WidgetControls& Controls() { return controls_; }
  MakeDfRules& Rules() { return *rules_; }
  QScrollBar* Bar(int id) const;
  // Timer 20.
  QTimer& PollTimer() { return poll_; }
  const MakeDfGraphs& Graphs() const { return graphs_; }

  // OK closes with 1 after a design change, else with 2; Cancel with 2.
  void accept() override;
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetBarPosition(int bar, int position) override;
  void CharacteristicChanged() override { update(); }
  void CoefficientsChanged() override { update(); }
  int CharacteristicWidth() const override { return graphs_.characteristic.Width(); }

  QLineEdit* Edit(int id, int x, int y, void (MakeDfRules::*done)());
  QScrollBar* MakeBar(int id, Qt::Orientation o, int x, int y, int w, int h, int min, int max,
                      int line, int page, void (MakeDfRules::*scrolled)(int));
  void Button(int id, const char* text, int x, int y, int w, void (TMakeDFDlg::*clicked)());
  void Radio(int id, const char* text, QWidget* group, int x, int y,
             void (MakeDfRules::*chosen)(int));
  void LoadFrequencyFile();
  void SaveTapFile() { rules_->SaveTapFile(); }
  void LoadTapFile() { rules_->LoadTapFile(); }
  void ShowResponse() { rules_->ShowResponseClicked(); }
  void ShowTarget() { rules_->ShowTargetClicked(); }

  WidgetControls controls_;
  std::map<int, QScrollBar*> bars_;
  std::unique_ptr<MakeDfRules> rules_;
  MakeDfGraphs graphs_;
  MakeDfPaint paint_;
  QTimer poll_;
};

// Runs the designer on `work`: 1 when `work` holds a new design, else 2.
int RunMakeDfDlg(QWidget* parent, FilterDesignWork& work, const FilterDialogContext& context);

}  // namespace zb
