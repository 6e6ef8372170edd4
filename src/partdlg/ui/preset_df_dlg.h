#pragma once
// The channel chooser (3530) of a response file with several channels.
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "partdlg/preset_df_rules.h"

namespace zb {

class TPresetDFDlg : public QDialog {
  Q_OBJECT

 public:
  // OK closes with 1 and the chosen channel in entry 4 of `list`; Cancel
  // with 2.
  TPresetDFDlg(QWidget* parent, ChannelList& list);
  ~TPresetDFDlg() override;

  WidgetControls& Controls() { return controls_; }

  void accept() override;
  void reject() override;

 private:
  WidgetControls controls_;
  PresetDfRules rules_;
};

}  // namespace zb
