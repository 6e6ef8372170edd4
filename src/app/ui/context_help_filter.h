#pragma once
// The application's message filter for context help: F1 never shows help;
// F1 held on an open menu closes the menu on its highlighted item and starts
// the context-help mode, in which commands are swallowed and the what's-this
// cursor shows until Esc.
#include <QObject>

#include "app/context_help.h"

namespace zb {

class ContextHelpFilter : public QObject {
  Q_OBJECT

 public:
  explicit ContextHelpFilter(ContextHelp& help, QObject* parent = nullptr)
      : QObject(parent), help_(help) {}
  ~ContextHelpFilter() override;
  // For the frame's command handling: true when a command is swallowed.
  bool SwallowCommand() const { return help_.SwallowCommand(f1_down_); }
  bool F1Down() const { return f1_down_; }
  // For the frame's menus: a menu about to open. True while the mode lasts:
  // the help cursor shows and the menu's items are not brought up to date.
  bool MenuInit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetHelpCursor(bool on);

  ContextHelp& help_;
  bool f1_down_ = false;
  bool cursor_set_ = false;
};

}  // namespace zb
