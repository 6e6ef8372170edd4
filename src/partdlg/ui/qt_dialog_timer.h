#pragma once
// A dialog's window timer on a QTimer: periodic, its expiry handed to the
// dialog's rules. A QTimer is never refused.
#include <QTimer>
#include <functional>

#include "partdlg/dialog_timer.h"

namespace zb {

class QtDialogTimer : public DialogTimer {
 public:
  explicit QtDialogTimer(std::function<void()> on_expiry);

  bool Start(int milliseconds) override;
  void Kill() override { timer_.stop(); }
  bool Running() const override { return timer_.isActive(); }
  int Interval() const { return timer_.interval(); }
  // The expiry at once, as if the period had passed.
  void Fire() { on_expiry_(); }

 private:
  QTimer timer_;
  std::function<void()> on_expiry_;
};

}  // namespace zb
