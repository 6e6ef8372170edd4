#pragma once
// The rules of the transformer dialog. The dialog shows both windings'
// inductances, turns and centre taps, derived from the inductance L of the
// value text and the turns ratios of the record; an entry typed into one of
// them becomes pending and is converted back into L and the ratios 1.5 s
// later (or before the next entry, or on OK), after which all are shown
// again. The dialog works on a copy of the record until OK.
#include <array>
#include <optional>
#include <string_view>

#include "common/dialog_controls.h"
#include "model/part_param_record.h"
#include "model/part_record.h"
#include "partdlg/dialog_timer.h"

namespace zb {

// The six entries, by number 1..6: L1, L2, N1, N2, P1, P2.
inline constexpr int kTransEntries = 6;
// The edit of an entry, and the entry of an edit (0 for none).
int TransEntryEdit(int entry);
int TransEntryOf(int edit);

// What the dialog shows of a record; nothing where a ratio of 0 (from a
// file) would be a divisor.
struct TransQuantities {
  std::optional<double> l1, l2, n1, n2, p1, p2;
};
TransQuantities TransQuantitiesOf(PartKind kind, const TransformerParamRecord& r, double l);

class TransRules {
 public:
  TransRules(DialogControls& controls, PartRecord& part, const TransformerParamRecord& record,
             DialogTimer& timer);

  // Set-up: L from the value text, the primary as reference, the edits
  // filled, timer 3 started.
  void Open();
  // Writes every shown quantity (the resistances only at set-up).
  void Refresh(bool with_resistances = false);
  // A change of edit `edit` (3844, 3849, 3845, 3850, 3846 or 3851).
  void EditChanged(int edit);
  // Timer 3.
  void OnTimer() { ApplyPending(); }
  // Converts the pending entry; false when it stays pending (refused).
  bool ApplyPending();
  void ShowEntryError() const;
  // 3843 or 3848.
  void ChooseReference(int radio);
  // True when the part and `record` were written.
  bool Ok(TransformerParamRecord& record);
  void Destroy() { timer_.Kill(); }

  int Pending() const { return pending_; }
  double Inductance() const { return l_; }
  const TransformerParamRecord& Work() const { return work_; }

 private:
  bool Convert(int entry, double value);
  // The typed tap of P1 or P2, 0 where the kind has no such tap.
  double TypedTap(int edit, bool kind_has_tap) const;

  DialogControls& c_;
  PartRecord& part_;
  PartKind kind_;
  TransformerParamRecord work_;
  DialogTimer& timer_;
  double l_ = 0.0;
  int reference_ = 1;  // 1 primary, 2 secondary
  int pending_ = 0;
  bool ready_ = true;
};

}  // namespace zb
