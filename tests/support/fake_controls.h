/*
 * Backs DialogControls with plain tables that tests read and set directly: text by id, checked
 * ids, disabled ids and the last focused id, so an untouched control is empty, unchecked and
 * enabled.
 */
#pragma once
// Dialog controls held in tables, for testing a dialog's rules without its
// window.
#include <map>
#include <set>
#include <string>

#include "common/dialog_controls.h"

namespace zb::test {

class FakeControls : public DialogControls {
 public:
  std::string Text(int id) const override {
    const auto it = texts.find(id);
    // An unknown id reads as empty text without adding an entry to the table.
    return it == texts.end() ? std::string() : it->second;
  }
  void SetText(int id, std::string_view text) override { texts[id] = std::string(text); }
  bool Checked(int id) const override { return checked.count(id) != 0; }
  void SetChecked(int id, bool on) override {
    if (on) {
      checked.insert(id);
    } else {
      checked.erase(id);
    }
  }
  void Enable(int id, bool on) override {
    if (on) {
      disabled.erase(id);
    } else {
      disabled.insert(id);
    }
  }
  bool Enabled(int id) const override { return disabled.count(id) == 0; }
  void Focus(int id) override { focused = id; }

  std::map<int, std::string> texts;
  std::set<int> checked;
  std::set<int> disabled;
  // Stays 0 until Focus is first called.
  int focused = 0;
};

}  // namespace zb::test
