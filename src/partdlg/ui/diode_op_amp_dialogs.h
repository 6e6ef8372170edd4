/*
 * Declares the four parameter dialogs on ParamRowDlg, each owning its rules object, which the
 * constructor builds. OkRules forwards OK to those rules and answers false when no record was
 * found, so OK then writes nothing.
 */
#pragma once
// The constant dialogs of the op-amps (4050), diodes (4020), Zener diodes
// (4040) and LEDs (4030), over their rules.
#include <memory>

#include "model/circuit_model.h"
#include "partdlg/diode_family_rules.h"
#include "partdlg/op_amp_set_rules.h"
#include "partdlg/ui/param_row_dlg.h"

namespace zb {

class OpAmpSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  OpAmpSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  // A null rules_ means the constructor's lookup failed.
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  // Owned by the dialog; it holds references into the model that must outlive it.
  std::unique_ptr<OpAmpSetRules> rules_;
};

class DiodSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  DiodSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<DiodSetRules> rules_;
};

class ZdSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  ZdSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<ZdSetRules> rules_;
};

class LedSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  LedSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<LedSetRules> rules_;
};

}  // namespace zb
