#pragma once
// Menu 2300 and accelerator table 2301 as data: the Qt frame builds its menu
// bar and shortcuts from them. The layout says where each command stands; its
// text and hint are its row of the command table.
#include <span>

namespace zb {

// One line of the menu: a pop-up (its heading id for the hint, 0 for none),
// a command, or a separator. Items follow their pop-up one level deeper.
struct MenuEntry {
  enum Kind { kPopup, kCommand, kSeparator };
  int depth;
  Kind kind;
  int id = 0;
  const char* text = nullptr;  // UTF-8, with "&" mnemonics and "\t" before a key name
};

std::span<const MenuEntry> MainMenuEntries();

// Windows virtual-key codes the accelerators use.
inline constexpr int kVkDelete = 0x2E;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkDown = 0x28;
inline constexpr int kVkAdd = 107;       // numeric-pad plus
inline constexpr int kVkSubtract = 109;  // numeric-pad minus
inline constexpr int kVkOemPlus = 187;   // the main keyboard's plus key
inline constexpr int kVkOemMinus = 189;  // the main keyboard's minus key

// Every accelerator is Ctrl with a key: a letter or digit as its character,
// or one of the codes above.
struct Accelerator {
  int virtual_key;
  int command;
};

std::span<const Accelerator> AcceleratorTable();

}  // namespace zb
