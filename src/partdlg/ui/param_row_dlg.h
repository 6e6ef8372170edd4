#pragma once
// The frame of the constant dialogs whose values are rows of a table (a
// label, an edit, a unit and a help text each) beside the part's picture:
// op-amp, diode, Zener diode, LED, transistor, JFET and MOSFET. The named
// dialogs give their rows and rules; OK runs the rules and closes only when
// they stored the values.
#include <QDialog>
#include <span>

#include "common/ui/widget_controls.h"

class QVBoxLayout;

namespace zb {

struct ParamRow {
  int edit;
  const char* label;  // empty: the label is static `label_id`, written by the rules
  const char* unit;
  const char* help;
  int label_id = 0;
  bool minus = false;  // a "-" stands left of the edit
};

struct ParamDialogLayout {
  int resource;
  const char* title;
  const char* heading;
  int picture;
  int picture_width;
  int picture_height;
  std::span<const ParamRow> rows;
};

class ParamRowDlg : public QDialog {
  Q_OBJECT

 public:
  ~ParamRowDlg() override;

  WidgetControls& Controls() { return controls_; }
  // False when the part's record cannot be had (a box said why); the
  // dialog is then not run.
  bool CanOpen() const { return can_open_; }

  void accept() override;

 protected:
  // Controls between the heading and the rows (the LED's colours), made
  // once the control table exists.
  using ExtraControls = QWidget* (*)(WidgetControls& controls);
  ParamRowDlg(QWidget* parent, const ParamDialogLayout& layout, std::size_t edit_read,
              ExtraControls above_rows = nullptr);
  // The rules' OK: true when the values were stored.
  virtual bool OkRules() = 0;

  WidgetControls controls_;
  bool can_open_ = false;
};

}  // namespace zb
