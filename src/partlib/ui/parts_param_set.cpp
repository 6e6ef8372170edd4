/*
 * The parameter window frame. It owns a QtPramFields set and a PartsParamSetCore, and serves as
 * the core's TimerPort. Field keys and timer ticks go to the core by id, painting draws the core's
 * table plan, and closing calls the core's Close. The core is made in the constructor body after
 * fields_ exists, because it takes the fields' geometry.
 */
#include "partlib/ui/parts_param_set.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include "common/ui/on_screen.h"
#include "partlib/parts_library.h"
#include "partlib/ui/model_window_flags.h"
#include "partlib/ui/parts_setup_pro_dlg.h"
#include "partlib/ui/pram_painter.h"

namespace zb {

PartsParamSet::PartsParamSet(QWidget* dialog_widget, const PartsLibrary& library,
                             int layout_section, ModelDialogPort& dialog, const QString& caption)
    : QWidget(dialog_widget, kModelDialogWindowFlags),
      dialog_widget_(dialog_widget),
      fields_(this, [this](int field, FieldKey key) { core_->OnFieldKey(field, key); }) {
  setWindowTitle(caption);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);
  core_ = std::make_unique<PartsParamSetCore>(library.Layouts(), library.Sections(), layout_section,
                                              dialog, *this, nullptr, fields_.Geometry());
}

PartsParamSet::~PartsParamSet() {
  // The core kills its timers through this window while it still exists.
  core_.reset();
}

void PartsParamSet::SetupWindow() {
  const IntPoint size = core_->ClientSize();
  resize(size.x, size.y);
  // Only a window with a table goes beside the dialog, clear of the owner's OK/Cancel row.
  // Otherwise it is just kept on screen.
  if (core_->HasTable() && dialog_widget_ != nullptr) {
    const QPoint at = dialog_widget_->pos() + QPoint(core_->Offset().x, core_->Offset().y);
    const auto* owner = qobject_cast<const PartsSetupProDlg*>(dialog_widget_);
    MoveBesideOwner(*this, *dialog_widget_, at, owner ? owner->ButtonsOnScreen() : QRect());
  } else {
    MoveOntoScreen(*this);
  }
  // The core is set up after the window's size and place are fixed.
  core_->Setup(fields_);
}

bool PartsParamSet::StartTimer(int id, int milliseconds) {
  // The subscript makes a timer for a new id. Starting a timer that is already running restarts it
  // with the new interval.
  timers_[id].start(milliseconds, this);
  return timers_[id].isActive();
}

void PartsParamSet::KillTimer(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second.stop();
}

void PartsParamSet::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : timers_) {
    // Ticks are matched by their Qt timer id back to the core's own id. Unmatched ticks go to the
    // base class.
    if (timer.timerId() == event->timerId()) {
      core_->OnTimer(id);
      return;
    }
  }
  QWidget::timerEvent(event);
}

void PartsParamSet::paintEvent(QPaintEvent* event) {
  // The base paint runs first, then the table is drawn over it. With no table, only the background
  // shows.
  QWidget::paintEvent(event);
  if (const PramMng* table = core_->Table()) {
    QPainter painter(this);
    PaintPramTable(painter, table->PaintPlan());
  }
}

void PartsParamSet::closeEvent(QCloseEvent* event) {
  core_->Close();
  event->accept();
}

}  // namespace zb
