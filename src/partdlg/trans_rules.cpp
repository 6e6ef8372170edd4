/*
 * Converts between what the transformer dialog shows and what the record keeps: L and TURNS for
 * the primary's upper section, N2 as its upper-to-lower ratio, and N1 and N3 as TURNS over the
 * secondary's upper and lower turns. TransQuantitiesOf derives the shown inductances, turns and
 * tap shares. Convert turns one typed entry back into L and the ratios on the working copy, and
 * Refresh shows the result. EditChanged, the timer and Ok decide when a pending entry is
 * converted, and only Ok writes the part and the caller's record.
 */
#include "partdlg/trans_rules.h"

#include <cmath>
#include <string>

#include "common/si_value.h"
#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/message_box.h"

namespace zb {

namespace id = partdlg_id;
using P = TransformerParam;

namespace {

constexpr int kInductanceStyle = 33;
constexpr int kPlainStyle = 31;
constexpr int kShownDigits = 7;
// Keeping the share below 1 keeps both 1 - w and 1/w - 1 above 0 in entries 5 and 6, so a typed
// 100 or more still gives finite ratios.
constexpr double kTapCeiling = 0.999999;  // a tap of 100 % or more

constexpr int kEntryEdits[kTransEntries] = {id::kTransL1, id::kTransL2, id::kTransN1,
                                            id::kTransN2, id::kTransP1, id::kTransP2};
constexpr const char* kEntryNames[kTransEntries] = {"1次側ｲﾝﾀﾞｸﾀﾝｽ",       "2次側ｲﾝﾀﾞｸﾀﾝｽ",
                                                    "1次側巻数比",         "2次側巻数比",
                                                    "1次側ｾﾝﾀｰﾀｯﾌﾟの位置", "2次側ｾﾝﾀｰﾀｯﾌﾟの位置"};
constexpr std::string_view kEntryCaption = "ﾊﾟﾗﾒｰﾀ値の不正";
constexpr std::string_view kEntryText =
    "の値が不正です。下記内容に注意して修正してください。\n"
    "    1.何も指定されていない。\n"
    "    2.値が０か０以下である。\n";

// A quotient, or nothing where the divisor is 0 or the result no number.
std::optional<double> Div(double n, double d) {
  // An infinite divisor is refused as well, so it never turns into a quotient of 0.
  if (d == 0.0 || !std::isfinite(d)) return std::nullopt;
  const double q = n / d;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

// Every kind other than the plain transformer has a primary tap, so the both-taps kind answers
// true to both tests.
bool HasPrimaryTap(PartKind kind) { return kind != kKindTransformer; }
bool HasSecondaryTap(PartKind kind) { return kind == kKindTransformerBothTaps; }

struct KindText {
  const char* top_line;
  std::array<int, 4> disabled;  // 0: none
};
// Refresh enables all entries and lower resistances first and then disables the listed ones. The
// default case covers the plain transformer and any other kind.
KindText TextOf(PartKind kind) {
  switch (kind) {
    case kKindTransformerPrimaryTap:
      return {"このﾄﾗﾝｽは、1次側にのみ中間ﾀｯﾌﾟがあります。", {id::kTransP2, id::kTransR2Lower}};
    case kKindTransformerBothTaps:
      return {"このﾄﾗﾝｽは、1次側2次側共に中間ﾀｯﾌﾟがあります。", {}};
    default:
      return {"このﾄﾗﾝｽは、1次側2次側共に中間ﾀｯﾌﾟはありません。",
              {id::kTransP1, id::kTransP2, id::kTransR1Lower, id::kTransR2Lower}};
  }
}

// a: the primary's turns over its upper section's; d: the secondary's
// turns over the primary's upper section's.
std::optional<double> PrimaryFactor(PartKind kind, const TransformerParamRecord& r) {
  // Example: N2 = 3 gives a = 4/3, so TURNS 100 shows 133.3 primary turns and L1 = L x 16/9.
  if (!HasPrimaryTap(kind)) return 1.0;
  const auto inverse = Div(1.0, r[P::N2]);
  return inverse ? std::optional(1.0 + *inverse) : std::nullopt;
}
std::optional<double> SecondaryFactor(PartKind kind, const TransformerParamRecord& r) {
  // The secondary's turns are TURNS x d: TURNS/N1 for the upper section plus TURNS/N3 for the
  // lower one when there is a secondary tap. A 0 in either ratio leaves d empty.
  auto d = Div(1.0, r[P::N1]);
  if (d && HasSecondaryTap(kind)) {
    const auto lower = Div(1.0, r[P::N3]);
    d = lower ? std::optional(*d + *lower) : std::nullopt;
  }
  return d;
}

void Show(DialogControls& c, int edit, std::optional<double> value, int style) {
  c.SetText(edit, value ? FormatSiValue(*value, style, kShownDigits) : std::string("-"));
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

int TransEntryEdit(int entry) {
  return entry >= 1 && entry <= kTransEntries ? kEntryEdits[entry - 1] : 0;
}

int TransEntryOf(int edit) {
  for (int i = 0; i < kTransEntries; ++i) {
    if (kEntryEdits[i] == edit) return i + 1;
  }
  return 0;
}

TransQuantities TransQuantitiesOf(PartKind kind, const TransformerParamRecord& r, double l) {
  TransQuantities q;
  if (const auto a = PrimaryFactor(kind, r)) {
    // Inductance follows the square of the turns: L1 = L a² and L2 = L d².
    q.l1 = l * *a * *a;
    q.n1 = r[P::TURNS] * *a;
  }
  if (const auto d = SecondaryFactor(kind, r)) {
    q.l2 = l * *d * *d;
    q.n2 = r[P::TURNS] * *d;
  }
  // Kind 91 shows the secondary's tap too, in its disabled edit.
  if (HasPrimaryTap(kind)) {
    // The taps are the lower section's share in percent. P1 = 100/(N2 + 1), so N2 = 3 gives 25. P2
    // = 100/(N3/N1 + 1), so N1 = N3 = 2 gives 50.
    q.p1 = Div(100.0, r[P::N2] + 1.0);
    if (const auto ratio = Div(r[P::N3], r[P::N1])) q.p2 = Div(100.0, *ratio + 1.0);
  }
  return q;
}

TransRules::TransRules(DialogControls& controls, PartRecord& part,
                       const TransformerParamRecord& record, DialogTimer& timer)
    : c_(controls), part_(part), kind_(part.kind), work_(record), timer_(timer) {}

void TransRules::Open() {
  l_ = ParseSiValue(RecordText(part_.value_text));
  reference_ = 1;
  c_.SetChecked(id::kTransPrimaryRef, true);
  c_.SetChecked(id::kTransSecondaryRef, false);
  Refresh(true);
  // With nothing pending, the first tick converts nothing.
  StartTimerWithRetry(timer_, id::kTransDelay, nullptr);
}

void TransRules::Refresh(bool with_resistances) {
  // ready_ stays false while the edits are written, so EditChanged ignores the change notices
  // these SetText calls raise.
  ready_ = false;
  const TransQuantities q = TransQuantitiesOf(kind_, work_, l_);
  Show(c_, id::kTransL1, q.l1, kInductanceStyle);
  Show(c_, id::kTransL2, q.l2, kInductanceStyle);
  Show(c_, id::kTransN1, q.n1, kPlainStyle);
  Show(c_, id::kTransN2, q.n2, kPlainStyle);
  // A kind without taps leaves its disabled edits as they are.
  if (HasPrimaryTap(kind_)) {
    Show(c_, id::kTransP1, q.p1, kPlainStyle);
    Show(c_, id::kTransP2, q.p2, kPlainStyle);
  }
  if (with_resistances) {
    // Typed resistances are read on OK only; a conversion does not
    // overwrite them.
    Show(c_, id::kTransR1Upper, work_[P::R_PRIMARY1], kPlainStyle);
    Show(c_, id::kTransR2Upper, work_[P::R_SECONDARY1], kPlainStyle);
    if (HasPrimaryTap(kind_)) {
      Show(c_, id::kTransR1Lower, work_[P::R_PRIMARY2], kPlainStyle);
      Show(c_, id::kTransR2Lower, work_[P::R_SECONDARY2], kPlainStyle);
    }
  }
  const KindText text = TextOf(kind_);
  c_.SetText(id::kTransTopLine, text.top_line);
  for (const int edit : kEntryEdits) c_.Enable(edit, true);
  for (const int edit : {id::kTransR1Lower, id::kTransR2Lower}) c_.Enable(edit, true);
  for (const int edit : text.disabled) {
    if (edit) c_.Enable(edit, false);
  }
  ready_ = true;
}

void TransRules::EditChanged(int edit) {
  const int entry = TransEntryOf(edit);
  if (!ready_ || entry == 0) return;
  // A change in another entry first converts the pending one. If that is refused, the box names
  // the pending entry, this change is dropped and the old entry stays pending.
  if (pending_ != 0 && pending_ != entry && !ApplyPending()) {
    ShowEntryError();
    return;
  }
  pending_ = entry;
  // Each change restarts the delay. If no timer can be started, the entry is converted at once.
  if (!StartTimerWithRetry(timer_, id::kTransDelay, nullptr)) ApplyPending();
}

double TransRules::TypedTap(int edit, bool kind_has_tap) const {
  return kind_has_tap ? ReadEditValue(c_, edit) : 0.0;
}

bool TransRules::ApplyPending() {
  if (pending_ == 0) return true;
  const double value = ReadEditValue(c_, TransEntryEdit(pending_));
  // Zero, negative, NaN and infinite values are refused and stay pending. Convert refuses only
  // entry numbers outside 1..6.
  if (!(value > 0.0) || !std::isfinite(value) || !Convert(pending_, value)) return false;
  pending_ = 0;
  Refresh();
  return true;
}

bool TransRules::Convert(int entry, double value) {
  const bool secondary = reference_ == 2;
  // Locals stand for TURNS, N1, N2 and N3, so a result that is not finite leaves the working
  // record untouched.
  double r4 = work_[P::TURNS], r12 = work_[P::N1], r20 = work_[P::N2], r28 = work_[P::N3];
  double l = l_;
  // A factor that would divide by a zero ratio leaves everything as it was.
  auto scale = [&](std::optional<double> k, bool turns, bool inductance) {
    if (!k) return;
    r12 *= *k;
    r28 *= *k;
    if (turns) r4 *= *k;
    if (inductance) l *= *k * *k;
  };
  switch (entry) {
    case 1: {  // L1
      const auto a = PrimaryFactor(kind_, work_);
      const auto ratio = a ? Div(Div(value, *a * *a).value_or(0.0), l) : std::nullopt;
      if (!ratio || *ratio <= 0.0) break;
      // L grows by k², and d shrinks by k, so L2 keeps its value. Under the primary reference
      // TURNS stays and the secondary's turns shrink; under the secondary reference TURNS grows by
      // k instead.
      scale(std::sqrt(*ratio), secondary, false);
      l = value / (*a * *a);
      break;
    }
    case 2: {  // L2
      const auto d = SecondaryFactor(kind_, work_);
      const auto ratio = d ? Div(l * *d * *d, value) : std::nullopt;
      // k = sqrt(old L2 / new L2) divides d by k, so L2 becomes the typed value while L and L1
      // stay.
      if (ratio && *ratio > 0.0) scale(std::sqrt(*ratio), secondary, false);
      break;
    }
    case 3: {  // N1
      // The typed total is cut to the upper section by the shown P1: 200 turns at 25 % gives TURNS
      // 150. N1 and N3 follow, so the secondary's turns stay, and L follows k² only under the
      // secondary reference.
      const double n = value * (1.0 - 0.01 * TypedTap(id::kTransP1, HasPrimaryTap(kind_)));
      const auto k = Div(n, r4);
      if (!k) break;
      scale(k, false, secondary);
      r4 = n;
      break;
    }
    case 4: {  // N2
      const double tap = TypedTap(id::kTransP2, HasSecondaryTap(kind_));
      // The new N1 is TURNS / (value x (1 - P2 share)), so the secondary's upper section gets its
      // share of the typed turns. N3 scales alike, which keeps the tap share.
      scale(Div(r4, r12 * value * (1.0 - 0.01 * tap)), false, secondary);
      break;
    }
    case 5: {  // P1
      const double w = std::min(0.01 * value, kTapCeiling);
      const auto k = Div((1.0 - w) * (r20 + 1.0), r20);
      if (!k) break;
      // k is the old a over the new a = 1/(1 - w). TURNS, N1, N3 and L all follow k, so the
      // primary's total, L1 and the secondary stay and only the split moves. Example: N2 = 3 typed
      // to 50 gives k = 2/3, TURNS 100 becomes 66.7 and N2 becomes 1, still 133.3 turns in all.
      scale(k, true, true);
      r20 = 1.0 / w - 1.0;
      break;
    }
    case 6: {  // P2
      const double w = std::min(0.01 * value, kTapCeiling);
      // f keeps 1/N1 + 1/N3, the secondary's total, and gives the lower section the share w.
      // Example: N1 = N3 = 2 typed to 25 gives N1 = 1.33 and N3 = 4, a share of 1.33/5.33.
      const auto f = Div(r12 * r28, (1.0 - w) * (r12 + r28));
      if (!f) break;
      r12 = *f;
      r28 = (1.0 / w - 1.0) * *f;
      break;
    }
    default:
      return false;
  }
  // Both this case and a factor that could not be formed still return true, so the entry is
  // cleared and Refresh shows the unchanged values again.
  if (!Finite({r4, r12, r20, r28, l})) return true;
  work_[P::TURNS] = r4;
  work_[P::N1] = r12;
  work_[P::N2] = r20;
  work_[P::N3] = r28;
  l_ = l;
  return true;
}

void TransRules::ShowEntryError() const {
  if (pending_ < 1 || pending_ > kTransEntries) return;
  platform::MessageBox(nullptr, std::string(kEntryNames[pending_ - 1]) + std::string(kEntryText),
                       kEntryCaption);
}

void TransRules::ChooseReference(int radio) {
  // Any radio other than the secondary one selects the primary. The choice only affects the next
  // conversion.
  reference_ = radio == id::kTransSecondaryRef ? 2 : 1;
  c_.SetChecked(id::kTransPrimaryRef, reference_ == 1);
  c_.SetChecked(id::kTransSecondaryRef, reference_ == 2);
}

bool TransRules::Ok(TransformerParamRecord& record) {
  // The timer goes first so no tick converts an entry after OK has read the edits.
  timer_.Kill();
  if (!ApplyPending()) {
    ShowEntryError();
    return false;
  }
  // L is written back with all its digits; only the shown values are cut to kShownDigits.
  SetRecordText(part_.value_text, FormatSiValue(l_, kInductanceStyle));
  work_[P::R_PRIMARY1] = ReadEditValue(c_, id::kTransR1Upper);
  work_[P::R_SECONDARY1] = ReadEditValue(c_, id::kTransR2Upper);
  // A section the kind lacks gets resistance 0 whatever its disabled edit holds.
  work_[P::R_PRIMARY2] = HasPrimaryTap(kind_) ? ReadEditValue(c_, id::kTransR1Lower) : 0.0;
  work_[P::R_SECONDARY2] = HasSecondaryTap(kind_) ? ReadEditValue(c_, id::kTransR2Lower) : 0.0;
  // The caller's record changes only here, after the pending entry has been accepted.
  record = work_;
  return true;
}

}  // namespace zb
