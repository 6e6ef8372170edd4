#pragma once
// The rules of the find dialog (FindObjectDlg): a typed designator is looked
// up and the part shown; a chosen part group starts at its lowest number;
// the up-down control and the arrow keys step through a group's numbers.
#include <span>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/circuit_model.h"

namespace zb {

// A row of the group list: its text (UTF-8) and a kind whose prefix group
// the row searches.
struct FindGroup {
  std::string_view text;
  PartKind code;
};
std::span<const FindGroup> FindGroups();

inline constexpr std::string_view kFoundText = "見つかりました。";
inline constexpr std::string_view kNotFoundText = "見つかりません。";

// What the dialog needs of the schematic window.
class FindHost {
 public:
  virtual ~FindHost() = default;
  // Scrolls the part into view and starts its ring.
  virtual void ShowFoundPart(int part_index) = 0;
  virtual void StopFindHighlight() = 0;
};

class FindObjectRules {
 public:
  FindObjectRules(DialogControls& controls, const CircuitModel& model, FindHost& host)
      : controls_(controls), model_(model), host_(host) {}

  // Set-up: the result text is emptied.
  void SetupWindow();
  // The edit changed: the typed designator is looked up.
  void Search();
  // A row of the group list was chosen.
  void KindSelected(int row);
  // The up-down control: a negative delta goes to the next higher number of
  // the group, any other to the next lower one.
  void StepNumber(int delta);
  // An arrow key in the schematic window: the number in the edit moves by
  // `step` when a part with the new designator exists.
  void StepByKey(int step);
  // After a circuit was read: result and edit emptied.
  void Reset();

  int FoundPart() const { return found_; }

 private:
  // The edit's text as CP932, at most 29 bytes.
  std::string EditText() const;
  // Puts a designator into the edit and searches it, as typing it would.
  void SetEditAndSearch(std::string_view cp932);

  DialogControls& controls_;
  const CircuitModel& model_;
  FindHost& host_;
  int found_ = -1;
};

}  // namespace zb
