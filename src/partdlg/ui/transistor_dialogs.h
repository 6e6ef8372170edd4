#pragma once
// The constant dialogs of the bipolar transistors (4000), junction FETs
// (4200) and MOS FETs (4220), over their rules. The picture follows the
// part's kind.
#include <memory>

#include "model/circuit_model.h"
#include "partdlg/fet_set_rules.h"
#include "partdlg/tr_set_rules.h"
#include "partdlg/ui/param_row_dlg.h"

namespace zb {

class TrSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  TrSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<TrSetRules> rules_;
};

class JFETSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  JFETSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<JfetSetRules> rules_;
};

class MOSFETSetDlg : public ParamRowDlg {
  Q_OBJECT
 public:
  MOSFETSetDlg(QWidget* parent, CircuitModel& model, int part_index);

 protected:
  bool OkRules() override { return rules_ && rules_->Ok(); }

 private:
  std::unique_ptr<MosfetSetRules> rules_;
};

}  // namespace zb
