#pragma once
// The settings dialogs of wires, multipliers, adders, delays and samplers.
// They are complete, but nothing in the program opens them: the property
// dispatcher has no dialog for the virtual parts and wires have none.
#include <QDialog>

#include "common/ui/widget_controls.h"
#include "model/wire_record.h"
#include "partdlg/add_set_rules.h"
#include "partdlg/delay_set2_rules.h"
#include "partdlg/delay_set_rules.h"
#include "partdlg/mult_set_rules.h"
#include "partdlg/ui/part_preview.h"
#include "partdlg/ui/qt_dialog_timer.h"
#include "partdlg/wir_set_rules.h"

namespace zb {

class InstrumentOwner;

// A wire's ends, width and colour (controls 5651-5662; no resource of its
// own). It does not count as an open dialog.
class WirSetDlg : public QDialog {
  Q_OBJECT
 public:
  WirSetDlg(InstrumentOwner& window, WireRecord& wire);
  WidgetControls& Controls() { return controls_; }
  void accept() override;

 private:
  WidgetControls controls_;
  WirSetRules rules_;
};

// The multiplier (5600), with its symbol as the chosen type would draw it.
class MultSetDlg : public QDialog {
  Q_OBJECT
 public:
  MultSetDlg(InstrumentOwner& window, int part_index);
  ~MultSetDlg() override;
  WidgetControls& Controls() { return controls_; }
  // Timer 10.
  QtDialogTimer& PaintTimer() { return timer_; }
  PartPreview* Preview() const { return preview_; }
  void accept() override;

 private:
  WidgetControls controls_;
  QtDialogTimer timer_;
  MultSetRules rules_;
  PartPreview* preview_ = nullptr;
};

// The adder (5550).
class AddSetDlg : public QDialog {
  Q_OBJECT
 public:
  AddSetDlg(QWidget* parent, PartRecord& part);
  ~AddSetDlg() override;
  WidgetControls& Controls() { return controls_; }
  void accept() override;

 private:
  WidgetControls controls_;
  AddSetRules rules_;
};

// The delay (5500).
class DelaySet2Dlg : public QDialog {
  Q_OBJECT
 public:
  DelaySet2Dlg(QWidget* parent, PartRecord& part);
  ~DelaySet2Dlg() override;
  WidgetControls& Controls() { return controls_; }
  // Timer 10.
  QtDialogTimer& CountTimer() { return timer_; }
  void accept() override;

 private:
  WidgetControls controls_;
  QtDialogTimer timer_;
  DelaySet2Rules rules_;
};

// The sampler (4150).
class DelaySetDlg : public QDialog {
  Q_OBJECT
 public:
  DelaySetDlg(QWidget* parent, CircuitModel& model, int part_index, SamplerContext context);
  ~DelaySetDlg() override;
  WidgetControls& Controls() { return controls_; }
  DelaySetRules& Rules() { return rules_; }
  void accept() override;

 private:
  WidgetControls controls_;
  DelaySetRules rules_;
};

}  // namespace zb
