/*
 * Builds the Qt main menu bar from the flat menu table and turns the accelerator table into
 * shortcuts of the frame window, and every chosen id goes to one `on_command` callback.
 * BuildMainMenuBar walks the entries in table order and uses each entry's depth to find its parent
 * pop-up. AcceleratorSequences maps one table key code to its Qt key sequences.
 * AcceleratorCommandOf and InstallAccelerators both go through it, so a key that one of them
 * matches is also a key the other installs.
 */
#include "app/ui/main_menu_bar.h"

#include <QMenu>

#include "app/command_table.h"
#include "app/main_menu.h"

namespace zb {
namespace {

// A command without a hint gives an empty string, so the status tip is empty rather than built
// from a null pointer.
QString Hint(int id) {
  const char* hint = CommandHint(id);
  return hint ? QString::fromUtf8(hint) : QString();
}

}  // namespace

MainMenuBar BuildMainMenuBar(QMenuBar* bar, const std::function<void(int)>& on_command) {
  MainMenuBar result;
  std::vector<QMenu*> stack;  // pop-up of each depth
  for (const MenuEntry& e : MainMenuEntries()) {
    // The stack holds one pop-up per open depth. Cutting it to `depth` drops the pop-ups of
    // finished, deeper branches, so a depth-0 entry lands on the bar and a depth-2 entry lands in
    // the innermost of two open pop-ups.
    stack.resize(static_cast<std::size_t>(e.depth));
    QMenu* parent = stack.empty() ? nullptr : stack.back();
    // A separator at the top level has no pop-up to go into, so it is dropped.
    if (e.kind == MenuEntry::kSeparator) {
      if (parent) parent->addSeparator();
      continue;
    }
    const QString text = QString::fromUtf8(e.text);
    if (e.kind == MenuEntry::kPopup) {
      QMenu* menu = parent ? parent->addMenu(text) : bar->addMenu(text);
      menu->setToolTipsVisible(false);
      if (e.id) menu->menuAction()->setStatusTip(Hint(e.id));
      result.menus.push_back(menu);
      stack.push_back(menu);
      continue;
    }
    // The bar itself takes only pop-ups, so a command item outside any pop-up is skipped.
    if (!parent) continue;
    QAction* action = parent->addAction(text);
    action->setData(e.id);
    action->setStatusTip(Hint(e.id));
    // The id is copied into the lambda. The bar is the connection's context, so the connection
    // ends with the bar.
    QObject::connect(action, &QAction::triggered, bar, [on_command, id = e.id] { on_command(id); });
    // Items that share an id are kept together so that all of them can be enabled or disabled as
    // one.
    result.actions[e.id].push_back(action);
  }
  return result;
}

std::vector<QKeySequence> AcceleratorSequences(int vk) {
  const auto ctrl = Qt::ControlModifier;
  const auto shift = Qt::ShiftModifier;
  const auto pad = Qt::KeypadModifier;
  auto seq = [](Qt::KeyboardModifiers m, Qt::Key k) { return QKeySequence(QKeyCombination(m, k)); };
  // kVkOemPlus yields six sequences: Ctrl with plus, equal or semicolon, each with and without
  // Shift. Whichever of those keys carries plus on the layout in use, the command is reached.
  switch (vk) {
    case kVkOemPlus:
      return {seq(ctrl, Qt::Key_Plus),          seq(ctrl, Qt::Key_Equal),
              seq(ctrl, Qt::Key_Semicolon),     seq(ctrl | shift, Qt::Key_Plus),
              seq(ctrl | shift, Qt::Key_Equal), seq(ctrl | shift, Qt::Key_Semicolon)};
    case kVkAdd:
      return {seq(ctrl | pad, Qt::Key_Plus)};
    case kVkOemMinus:
      return {seq(ctrl, Qt::Key_Minus)};
    case kVkSubtract:
      return {seq(ctrl | pad, Qt::Key_Minus)};
    case kVkUp:
      return {seq(ctrl, Qt::Key_Up)};
    case kVkDown:
      return {seq(ctrl, Qt::Key_Down)};
    case kVkDelete:
      return {seq(ctrl, Qt::Key_Delete)};
    default:
      // Letters and digits have the same codes as the Qt keys, so 'C' gives Qt::Key_A + 2, which
      // is Qt::Key_C, held with Ctrl.
      if (vk >= 'A' && vk <= 'Z') return {seq(ctrl, static_cast<Qt::Key>(Qt::Key_A + (vk - 'A')))};
      if (vk >= '0' && vk <= '9') return {seq(ctrl, static_cast<Qt::Key>(Qt::Key_0 + (vk - '0')))};
      // Any other key code yields no sequence, so its table entry installs nothing and is never
      // matched.
      return {};
  }
}

int AcceleratorCommandOf(const QKeyCombination& key) {
  const QKeySequence pressed(key);
  // The first table entry with an equal sequence wins, in table order.
  for (const Accelerator& a : AcceleratorTable()) {
    for (const QKeySequence& s : AcceleratorSequences(a.virtual_key)) {
      if (s == pressed) return a.command;
    }
  }
  return 0;
}

std::vector<QShortcut*> InstallAccelerators(QWidget* frame,
                                            const std::function<void(int)>& on_command) {
  std::vector<QShortcut*> shortcuts;
  for (const Accelerator& a : AcceleratorTable()) {
    for (const QKeySequence& s : AcceleratorSequences(a.virtual_key)) {
      // There is one shortcut per sequence, parented to the frame. WindowShortcut lets it fire
      // while any widget in the frame's window has focus.
      auto* shortcut = new QShortcut(s, frame);
      shortcut->setContext(Qt::WindowShortcut);
      QObject::connect(shortcut, &QShortcut::activated, frame,
                       [on_command, id = a.command] { on_command(id); });
      shortcuts.push_back(shortcut);
    }
  }
  return shortcuts;
}

}  // namespace zb
