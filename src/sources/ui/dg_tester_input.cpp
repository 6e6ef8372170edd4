// The tester's mouse, its popup menu and its commands.
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include "schematic/edit_controller.h"
#include "schematic/ui/instrument_owner.h"
#include "simulation/cir_analysis.h"
#include "sources/source_ids.h"
#include "sources/tester_texts.h"
#include "sources/ui/dg_tester.h"
#include "sources/ui/step_time_prompt.h"

namespace zb {

namespace id = source_id;

namespace {

// Takes the explicit length from the view, so the menu texts need no terminating null.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

// Returns true for each command it handles and false for any other id, so the caller can send
// those elsewhere.
bool TDgTester::EvCommand(int command) {
  CircuitModel& m = owner_.Model();
  // The digit commands form one run of ids: the offset from kCmTesterDigits3 is added to
  // kTesterMinDigits, so the third id in the run sets kTesterMinDigits + 2 digits.
  if (command >= id::kCmTesterDigits3 && command <= id::kCmTesterDigits7) {
    state_.SetDigits(command - id::kCmTesterDigits3 + kTesterMinDigits);
    return true;
  }
  switch (command) {
    case id::kCmTesterMeter:
      // The rebuilt netlist adds or drops the resistor and updates the tester.
      if (state_.SwitchMeter()) owner_.BuildNetlist(1);
      return true;
    case id::kCmTesterSingleStep:
      // Single-step mode lives in the shared model, so every tester window is repainted to show
      // its new background, not only this one.
      m.SingleStepMode = !m.SingleStepMode;
      RepaintAllTesters();
      return true;
    case id::kCmTesterStepTime:
      AskStepTime();
      return true;
    case id::kCmTesterHold:
      // When ToggleHold returns true the tester steps at once to take a reading; otherwise it only
      // repaints.
      if (state_.ToggleHold()) {
        Step();
      } else {
        update();
      }
      return true;
    case id::kCmTesterReset:
      // The rebuild request is set before the testers are invalidated and the analysis stepped, so
      // that single step already runs with the rebuild asked for.
      owner_.CirAnalysis().RebuildRequest = 1;
      owner_.InvalidateTesters();
      owner_.CirAnalysis().Step();
      return true;
    case id::kCmTesterClose:
      // Returning true afterwards is fine: CloseByUser only schedules deletion through
      // deleteLater.
      CloseByUser();
      return true;
    default:
      return false;
  }
}

// nullopt marks a command with no check state; MakePopupMenu makes an action checkable only when a
// value comes back.
std::optional<bool> TDgTester::CommandChecked(int command) const {
  if (command >= id::kCmTesterDigits3 && command <= id::kCmTesterDigits7) {
    return state_.Digits == command - id::kCmTesterDigits3 + kTesterMinDigits;
  }
  if (command == id::kCmTesterSingleStep) return owner_.Model().SingleStepMode;
  if (command == id::kCmTesterHold) return state_.Held;
  return std::nullopt;
}

bool TDgTester::CommandEnabled(int command) const {
  // Only the meter switch is ever disabled, and only while the reading is held.
  return command != id::kCmTesterMeter || !state_.Held;
}

QMenu* TDgTester::MakePopupMenu(QWidget* parent) {
  // The menu's object name carries the tester menu id.
  auto* menu = new QMenu(Text(tester_text::kMenuTitle), parent);
  menu->setObjectName(QString::number(id::kTesterMenu));
  auto add = [this](QMenu* to, const QString& text, int command) {
    QAction* action = to->addAction(text);
    action->setData(command);
    const std::optional<bool> checked = CommandChecked(command);
    action->setCheckable(checked.has_value());
    action->setChecked(checked.value_or(false));
    action->setEnabled(CommandEnabled(command));
    // Check and enable states are read once, when the menu is built; each action later runs
    // EvCommand with its own id.
    connect(action, &QAction::triggered, this, [this, command] { EvCommand(command); });
  };
  QMenu* digits = menu->addMenu(Text(tester_text::kDigitsMenu));
  for (int n = kTesterMinDigits; n <= kTesterMaxDigits; ++n) {
    // The item text is n, the digits item text, n again and a closing parenthesis; the id follows
    // the same offset rule as EvCommand.
    add(digits, QString::number(n) + Text(tester_text::kDigitsItem) + QString::number(n) + ")",
        id::kCmTesterDigits3 + n - kTesterMinDigits);
  }
  add(menu, Text(tester_text::kMeter), id::kCmTesterMeter);
  add(menu, Text(tester_text::kSingleStep), id::kCmTesterSingleStep);
  add(menu, Text(tester_text::kStepTime), id::kCmTesterStepTime);
  add(menu, Text(tester_text::kHold), id::kCmTesterHold);
  add(menu, Text(tester_text::kReset), id::kCmTesterReset);
  add(menu, Text(tester_text::kClose), id::kCmTesterClose);
  return menu;
}

// A prompt set through SetStepTimePrompt replaces the dialog; on Cancel nothing comes back and the
// step time stays as it was.
void TDgTester::AskStepTime() {
  const std::string current = StepTimeText(owner_.CirAnalysis().TimeStep);
  const std::optional<std::string> typed =
      step_time_prompt_ ? step_time_prompt_(current) : PromptStepTime(this, current);
  if (typed) owner_.CirAnalysis().SetTimeStep(TypedStepTime(*typed));
}

// --- Mouse.

bool TDgTester::LeftClick() {
  CircuitModel& m = owner_.Model();
  // Tools not listed return false, so their clicks go on to the schematic.
  switch (owner_.Editing().CurrentTool) {
    case kToolEdit:
      // In a zoom mode the click belongs to the schematic.
      if (owner_.ZoomMode() != 0) return false;
      // In single-step mode a click asks for one step instead of toggling the hold.
      if (m.SingleStepMode) {
        m.SingleStepRequest = true;
      } else {
        EvCommand(id::kCmTesterHold);
      }
      return true;
    case kToolDelete:
      CloseByUser();
      return true;
    case kToolSettings:
      EvCommand(id::kCmTesterMeter);
      return true;
    default:
      return false;
  }
}

void TDgTester::mousePressEvent(QMouseEvent* event) {
  // Cleared on every press so that a release is forwarded only after a press that was forwarded.
  press_forwarded_ = false;
  if (event->button() == Qt::LeftButton && LeftClick()) return;
  // The popup opens only while editing is idle; WA_DeleteOnClose frees it once it closes.
  if (event->button() == Qt::RightButton && owner_.Editing().IsIdle()) {
    QMenu* menu = MakePopupMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPosition().toPoint());
    return;
  }
  press_forwarded_ = true;
  Forward(event);
}

void TDgTester::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && LeftClick()) return;
  Forward(event);
}

void TDgTester::mouseReleaseEvent(QMouseEvent* event) {
  // A release goes on only after a press that went on.
  if (press_forwarded_) Forward(event);
  press_forwarded_ = false;
}

void TDgTester::mouseMoveEvent(QMouseEvent* event) {
  // The cursor is set on every move because the tool or editing state may have changed since the
  // last one.
  UpdateCursor();
  Forward(event);
}

void TDgTester::UpdateCursor() {
  // Arrow only for the idle edit tool; otherwise the drawing area's own cursor is copied so the
  // tool looks the same over the tester.
  const bool arrow = owner_.Editing().IsIdle() && owner_.Editing().CurrentTool == kToolEdit;
  setCursor(arrow ? QCursor(Qt::ArrowCursor) : owner_.InstrumentParent()->cursor());
}

void TDgTester::Forward(QMouseEvent* event) {
  QWidget* area = owner_.InstrumentParent();
  // Adding the window's pos() moves the point into the drawing area's coordinates; the global
  // position is kept as it is.
  const QPointF at = event->position() + QPointF(pos());
  QMouseEvent forwarded(event->type(), at, event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers());
  // sendEvent delivers synchronously, so the copy on the stack outlives its handling.
  QCoreApplication::sendEvent(area, &forwarded);
}

}  // namespace zb
