/*
 * Implements the parameter window's behaviour behind ModelDialogPort and TimerPort. The
 * constructor picks the parameter-table section from the dialog layouts and builds a PramMng table
 * for it. Setup creates the fields and starts the poll timer, and OnTimer moves edited fields into
 * the queue and later applies them one tick at a time. Applying a field checks its value with the
 * dialog and then reports the change; Close flushes pending edits before telling the dialog. The
 * busy flag is a reference, by default to one static shared by every window, so one window's quiet
 * period lets whichever window holds queued edits drain them.
 */
#include "partlib/parts_param_set_core.h"

#include "common/si_value.h"
#include "model/part_kind.h"
#include "partlib/dialog_layouts.h"
#include "partlib/model_dialog_port.h"
#include "partlib/param_sections.h"

namespace zb {

namespace {

constexpr std::string_view kPollTimerCaption = "Zolvemberanth";
constexpr std::string_view kApplyTimerCaption = "Zolvem Beranth";

}  // namespace

bool& PartsParamSetCore::SharedBusyFlag() {
  static bool busy = false;
  return busy;
}

PartsParamSetCore::PartsParamSetCore(const DialogLayouts& layouts, const ParamSections& sections,
                                     int layout_section, ModelDialogPort& dialog, TimerPort& timers,
                                     bool* busy, PramGeometry geometry)
    : dialog_(dialog), timers_(timers), busy_(busy ? *busy : SharedBusyFlag()) {
  // An out-of-range section leaves the section name empty and the offset at its default.
  if (layout_section >= 0 && layout_section < layouts.SectionCount()) {
    const LayoutRow& row = layouts.Row(layout_section, kParamWindowLayoutRow);
    section_name_ = row.text;
    offset_ = {row.x, row.y};
  }
  // The dialog may rewrite the name before the exact lookup; an empty or unknown name leaves
  // table_ null and the window without a table.
  dialog_.AdjustParamWindowSection(section_name_);
  section_index_ = sections.FindSection(section_name_);
  if (section_index_ >= 0) {
    table_ = std::make_unique<PramMng>(sections, section_index_, kParamWindowTableOrigin, nullptr,
                                       geometry);
  }
}

PartsParamSetCore::~PartsParamSetCore() {
  // Both timers are killed even if one was never started, so no tick can reach a destroyed core.
  timers_.KillTimer(kParamWindowPollTimer);
  timers_.KillTimer(kParamWindowApplyTimer);
}

IntPoint PartsParamSetCore::ClientSize() const {
  if (!table_) return {kParamWindowNoTableSize, kParamWindowNoTableSize};
  const IntRect r = table_->GetRect();
  // Example: a table rectangle of 200 by 120 with a margin of 5 gives a client size of 210 by 130.
  return {r.Width() + 2 * kParamWindowMargin, r.Height() + 2 * kParamWindowMargin};
}

void PartsParamSetCore::Setup(PramFieldHost& fields) {
  if (table_) {
    table_->CreateFields(fields);
    table_->SetParamBlock(dialog_.GetEditParams());
    table_->ShowValues();
  }
  // Without a table the timer stops at its first tick.
  StartTimerWithRetry(timers_, kParamWindowPollTimer, kParamWindowPollMilliseconds,
                      kPollTimerCaption);
}

void PartsParamSetCore::ShowValues() {
  if (!table_) return;
  table_->SetParamBlock(dialog_.GetEditParams());
  table_->ShowValues();
}

void PartsParamSetCore::OnTimer(int id) {
  if (!table_) {
    timers_.KillTimer(id);
    return;
  }
  // The apply timer fires once per quiet period: its first tick kills it and only raises the busy
  // flag; the poll ticks do the applying.
  if (id == kParamWindowApplyTimer) {
    busy_ = true;
    timers_.KillTimer(kParamWindowApplyTimer);
    return;
  }
  if (id != kParamWindowPollTimer) return;
  const int edited = table_->TakeModifiedField();
  if (edited >= 0) {
    // Each new edit restarts the apply timer and clears busy, so applying waits for a whole quiet
    // period after the last keystroke.
    queue_.Push(edited);
    StartTimerWithRetry(timers_, kParamWindowApplyTimer, kParamWindowApplyMilliseconds,
                        kApplyTimerCaption);
    busy_ = false;
    return;
  }
  // Another window's quiet period must not end with this window's empty
  // queue: only a window with edits waiting applies and clears the flag.
  if (!busy_ || queue_.Empty()) return;
  // While fields older than the newest remain, one is applied per poll tick.
  const int older = queue_.TakeOlder();
  if (older >= 0) {
    ApplyField(older, true);
    return;
  }
  // When only the newest is left, it is applied, the queue is emptied, the dialog recomputes once
  // and busy is cleared for every window.
  const int newest = queue_.Newest();
  if (newest >= 0) ApplyField(newest, true);
  queue_.Clear();
  dialog_.RefreshAfterParamEdit();
  busy_ = false;
}

void PartsParamSetCore::ApplyPending(bool redisplay) {
  // A field typed into since the last poll is pending as well: OK or a
  // command may come before the next tick.
  if (table_) {
    // TakeModifiedField hands over one field per call and -1 when none is left, so the loop drains
    // them all.
    for (int edited = table_->TakeModifiedField(); edited >= 0;
         edited = table_->TakeModifiedField()) {
      queue_.Push(edited);
    }
  }
  for (int field : queue_.Pending()) ApplyField(field, redisplay);
}

void PartsParamSetCore::ApplyField(int field, bool redisplay) {
  if (!table_ || field < 0 || field >= table_->FieldCount()) return;
  // Kept to the six significant digits the table shows.
  const double value = ParseSiValue(FormatSiValue(table_->GetFieldValue(field), kKindGenerator, 6));
  const int parameter = table_->GetParamNumber(field);
  // A nonzero result rejects the value; with redisplay the whole table is reloaded from the
  // dialog's block.
  if (dialog_.CheckParameter(value, parameter) != 0) {
    if (redisplay) ShowValues();
  } else if (redisplay) {
    // The dialog may have stored a corrected value: show what it stored.
    const std::span<double> block = dialog_.GetEditParams();
    // The parameter number minus the table's base gives the index into the edited block, computed
    // in long long so that a negative or large difference compares correctly. Outside the block
    // the parsed value is shown instead.
    const long long at = static_cast<long long>(parameter) - table_->ParamBase();
    const bool inside = at >= 0 && at < static_cast<long long>(block.size());
    table_->SetFieldValue(inside ? block[at] : value, field);
  }
  // Reported whether the value was accepted or rejected.
  dialog_.ParameterChanged(parameter);
}

void PartsParamSetCore::OnFieldKey(int field, FieldKey key) {
  // Anything other than Up, Tab included, moves focus down.
  if (table_) table_->MoveFocus(field, key == FieldKey::kUp ? FieldKey::kUp : FieldKey::kDown);
}

void PartsParamSetCore::Close() {
  // No redisplay, since the window is closing.
  ApplyPending(false);
  dialog_.ParamWindowClosed();
}

}  // namespace zb
