#pragma once
// Menu 2300 as a Qt menu bar and accelerator table 2301 as shortcuts of the
// frame window; every item and key gives its command to one handler.
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <functional>
#include <map>
#include <vector>

namespace zb {

struct MainMenuBar {
  // The menu's command items by id (an id may stand in more than one menu).
  std::map<int, std::vector<QAction*>> actions;
  std::vector<QMenu*> menus;  // every pop-up, for the enabling before it opens
};

// Fills `bar` from the menu table; hints become status tips.
MainMenuBar BuildMainMenuBar(QMenuBar* bar, const std::function<void(int)>& on_command);

// The key sequences of one accelerator: Ctrl with the key, the plus and minus
// keys with every key that carries them (the JIS plus key is the semicolon
// key) and the numeric pad's.
std::vector<QKeySequence> AcceleratorSequences(int virtual_key);

// The command of a key press with Ctrl, 0 for none.
int AcceleratorCommandOf(const QKeyCombination& key);

// Shortcuts of the frame window for the whole table.
std::vector<QShortcut*> InstallAccelerators(QWidget* frame,
                                            const std::function<void(int)>& on_command);

}  // namespace zb
