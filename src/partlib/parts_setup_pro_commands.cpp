// The part-model dialog's answers to the user and to the schematic window:
// switching parts, the delayed edit queue, the unsaved-change question and
// the commands of its buttons and lists.
#include <algorithm>
#include <cstdlib>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "partlib/model_library.h"
#include "partlib/parts_library.h"
#include "partlib/parts_setup_pro_core.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb {

namespace md = model_dialog;

namespace {

// Only the first 30 bytes of the edit's text are scanned for a number.
constexpr std::size_t kTypedNumberText = 30;
constexpr std::string_view kNoLibraryText =
    "この種類の部品にはライブラリがありません。\nライブラリの操作はできません。";
constexpr std::string_view kLibraryCaption = "ライブラリ操作の警告";

// The number typed into the part-number edit: the digits after whatever
// stands before the first digit; -1 without a digit.
int TypedNumber(std::string_view text) {
  // The text before the first digit, such as a designator prefix, is skipped. The rest goes to
  // LeadingInt, so "x12" is read from "12"; text without any digit gives -1.
  text = text.substr(0, kTypedNumberText);
  const auto digit =
      std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digit == text.end()) return -1;
  return LeadingInt(text.substr(static_cast<std::size_t>(digit - text.begin())));
}

std::string FirstItem(std::string_view text, int item) {
  const std::vector<std::string> items = CommaItems(text);
  // CommaItems always returns at least one item, so asking for an item past the end falls back to
  // the first; a row text "Show" asked for item 1 gives "Show".
  return item < static_cast<int>(items.size()) ? items[item] : items[0];
}

}  // namespace

void PartsSetupProCore::CloseChildren() {
  // Each shown child window is hidden, its flag cleared and its button reset to the first caption
  // of its row.
  if (param_shown_) {
    view_->ShowParamWindow(false);
    param_shown_ = false;
    view_->SetButtonCaption(md::kParamWindow, FirstItem(Row(md::kRowParamButton).text, 0));
  }
  if (graph_shown_) {
    view_->ShowGraphWindow(false);
    graph_shown_ = false;
    view_->SetButtonCaption(md::kGraphWindow, FirstItem(Row(md::kRowGraphButton).text, 0));
  }
  view_->HideDialog();
  // A negative number_ marks a hidden dialog whose window still exists; the magnitude keeps the
  // part's number for Reopen and PartNotify.
  if (view_->WindowExists()) number_ = -std::abs(number_);
  Destroy();
}

void PartsSetupProCore::Reopen() {
  view_->ShowDialog();
  // Restores the positive number that CloseChildren negated, and restarts polling, which Destroy
  // stopped.
  number_ = std::abs(number_);
  StartTimer(md::kPollTimer, md::kPollMilliseconds, md::kTimerCaption);
}

void PartsSetupProCore::PartNotify(int mode, int part_index) {
  CircuitModel& m = Model();
  // Notices about indices out of range, parts of another kind, or parts arriving while the window
  // is gone are ignored.
  if (part_index < 0 || part_index >= m.PartCount) return;
  const PartRecord& part = m.Parts[part_index];
  if (!IsMyKindAlive(part.kind)) return;
  const int number = part.DesignatorNumber();
  // Mode 0 selects the part: a hidden dialog is reopened and switches without the discard
  // question, while a shown one may ask first.
  if (mode == 0) {
    const bool hidden = number_ <= 0;
    if (hidden) Reopen();
    SwitchPart(number, hidden);
    return;
  }
  // Modes other than 0 and 1 are ignored. In mode 1, a part matching the hidden dialog's number
  // drops that number; a part matching the shown one moves the dialog to a neighbour.
  if (mode != 1) return;
  if (number == -number_) number_ = 0;
  if (number_ <= 0 || number_ != number) return;
  // The next higher number of the family, else the next lower.
  const int highest = GetMaxPartNumber();
  for (int n = number + 1; n <= highest; ++n) {
    if (FindPartByNumber(n) >= 0) {
      SwitchPart(n, true);
      return;
    }
  }
  for (int n = number - 1; n >= 1; --n) {
    if (FindPartByNumber(n) >= 0) {
      SwitchPart(n, true);
      return;
    }
  }
  number_ = 0;
  CloseChildren();
}

bool PartsSetupProCore::SwitchPart(int number, bool no_question) {
  // ConfirmDiscard returns true when the user cancels; 0xF asks about every kind of change.
  if (!no_question && ConfirmDiscard(0xF)) {
    ShowDesignator();
    return false;
  }
  // -1 means the number typed into the designator edit. A number equal to the current one, or one
  // naming no part of this kind, only restores the shown designator.
  if (number == -1) {
    number = TypedNumber(view_->DesignatorText());
    if (number < 0 || number == number_ || FindPartByNumber(number) < 0) {
      ShowDesignator();
      return false;
    }
  } else if (FindPartByNumber(number) < 0) {
    ShowDesignator();
    return false;
  }
  // The child windows and the table are rebuilt only when SetPartNumber reports a change of part
  // kind.
  if (SetPartNumber(number)) {
    RebuildParamWindow();
    RebuildParamTable(false);
    RebuildGraphWindow(false);
  }
  // The model and labels are then reloaded from the new part and every list, name and view is
  // refreshed; queued edits of the old part are dropped at the end.
  LoadModelName();
  LoadPartModel();
  FillSubTypeList();
  ShowDesignator();
  FillModelList();
  ShowModelName();
  SelectSubType(GetSubType());
  if (param_shown_) view_->ParamWindowShowValues();
  view_->RepaintPicture();
  if (graph_shown_) view_->RecomputeGraphs(-1);
  if (table_) table_->RecomputeRow(-1);
  queue_.Clear();
  return true;
}

void PartsSetupProCore::EvTimer(int id) {
  // A name deferred by a model-list change with no selection is shown on the next tick of any
  // timer.
  if (deferred_name_) {
    deferred_name_ = false;
    ShowModelName();
  }
  bool& busy = SharedBusyFlag();
  switch (id) {
    case md::kPollTimer: {
      // A changed kind choice restarts the delayed-update timer, killed first so that it counts
      // from this tick.
      if (PollKindChoice()) {
        if (timers_) timers_->KillTimer(md::kDelayedTimer);
        StartTimer(md::kDelayedTimer, md::kDelayedMilliseconds, md::kTimerCaption);
      }
      int pending = -1;
      // The designator edit wins over a table field in the same tick; the field stays modified
      // until a later poll.
      if (view_->TakeDesignatorModified()) {
        pending = md::kPartNumberEdit;
      } else if (table_) {
        pending = table_->TakeModifiedField();
      }
      if (pending >= 0) {
        queue_.Push(pending);
        if (timers_) timers_->KillTimer(md::kQueueTimer);
        StartTimer(md::kQueueTimer, md::kQueueMilliseconds, md::kTimerCaption);
        // Any edit clears the flag shared by all dialogs, so the quiet period starts over.
        busy = false;
        return;
      }
      // Another dialog's quiet period does not drain this dialog's empty
      // queue (which would clear the flag that dialog waits on).
      if (busy && !queue_.Empty()) QueueStep();
      return;
    }
    case md::kQueueTimer:
      // A quiet period raises the shared flag and, when this dialog has queued work, takes the
      // first step at once.
      busy = true;
      if (timers_) timers_->KillTimer(md::kQueueTimer);
      if (!queue_.Empty()) QueueStep();
      return;
    case md::kDelayedTimer:
      if (timers_) timers_->KillTimer(md::kDelayedTimer);
      DelayedUpdate();
      return;
    default:
      return;
  }
}

void PartsSetupProCore::QueueStep() {
  // The part number first, then the fields oldest first, the newest last.
  if (queue_.Take(md::kPartNumberEdit)) {
    if (SwitchPart(-1, false)) queue_.Clear();
    if (queue_.Empty()) SharedBusyFlag() = false;
    return;
  }
  const int older = queue_.TakeOlder();
  if (older >= 0) {
    RecomputeTableField(older);
    return;
  }
  const int newest = queue_.Newest();
  queue_.Clear();
  if (newest >= 0) RecomputeTableField(newest);
  SharedBusyFlag() = false;
}

void PartsSetupProCore::EvTableKey(int field, FieldKey key) {
  if (table_) table_->MoveFocus(field, key);
}

bool PartsSetupProCore::ConfirmDiscard(int flags) {
  // Pending parameter-window edits are applied first so that they count as changes.
  if (param_shown_) view_->ParamWindowApplyPending(true);
  std::vector<std::string> changes;
  // Bit 8 asks about other changes, bit 1 about the model name, bit 2 about the sub-type word and
  // bit 4 about the parameters.
  const std::string other = (flags & 8) ? DescribeOtherChanges() : std::string();
  if (!other.empty()) changes.push_back(platform::Cp932ToUtf8(other));
  if ((flags & 1) && ModelNameFromBox() != GetModelName()) {
    changes.emplace_back(md::kNameChanged);
  }
  if ((flags & 2) && !IsUnchanged(1)) changes.push_back(platform::Cp932ToUtf8(GetSubTypeCaption()));
  if ((flags & 4) && !IsUnchanged(2)) changes.emplace_back(md::kParamsChanged);
  // With nothing changed no question is asked and the caller goes on.
  if (changes.empty()) return false;
  std::string list;
  for (const std::string& c : changes) list += (list.empty() ? "" : std::string(md::kListJoin)) + c;
  const std::string text = "< " + platform::Cp932ToUtf8(GetSubject()) + " >\n" + list +
                           "が変更されています。\nこのまま操作を続けると、変更した内容が失われま"
                           "す。\nこのまま操作を続けますか？";
  // Any answer but OK returns true, which tells the caller to stop.
  return AskMessage(text, md::kDiscardCaption,
                    platform::kMbOkCancel | platform::kMbIconExclamation) != platform::kIdOk;
}

// A dialog that is not shown closes without asking.
bool PartsSetupProCore::CanClose() { return !(view_->IsShown() && ConfirmDiscard(0xF)); }

void PartsSetupProCore::CmOk() {
  // Pending edits are applied without redisplay, since the windows are about to close.
  if (view_->ParamWindowExists()) view_->ParamWindowApplyPending(false);
  ApplyToPart();
  CloseChildren();
}

void PartsSetupProCore::CmCancel() { CloseChildren(); }

void PartsSetupProCore::CmApply() {
  // FindPartByNumber(-1) finds nothing when number_ is zero or negative or no part of this kind
  // holds it; a message is shown and nothing is applied.
  if (FindPartByNumber(-1) < 0) {
    Message(md::kApplyMissingText, md::kApplyMissingCaption,
            platform::kMbOk | platform::kMbIconExclamation);
    return;
  }
  if (view_->ParamWindowExists()) view_->ParamWindowApplyPending(true);
  ApplyToPart();
}

void PartsSetupProCore::CmRegister() {
  if (view_->ParamWindowExists()) view_->ParamWindowApplyPending(true);
  const std::optional<ModelFamily> family = LibraryFamily();
  const std::string name = ModelNameFromBox();
  if (!family) {
    // Kinds without a library of their own would rewrite another family's.
    Message(kNoLibraryText, kLibraryCaption, platform::kMbOk | platform::kMbIconExclamation);
    return;
  }
  std::vector<std::string> texts;
  // The texts are the word followed by every edited parameter, each formatted to six significant
  // digits as the table shows them.
  texts.push_back(FormatSiValue(EditWord(), kKindGenerator, 6));
  for (double v : GetEditParams()) texts.push_back(FormatSiValue(v, kKindGenerator, 6));
  PartsLibrary& lib = host_.Library();
  const LibraryEditContext context = lib.EditContext(*family, view_->Owner());
  // CommitEdit runs only when registering succeeds; the model list and the typed name are
  // refreshed either way.
  if (RegisterInLibrary(context, lib.Library(*family).Count(), name, texts,
                        EncodeSubType(GetSubType()), TypeRow())) {
    CommitEdit();
  }
  FillModelList();
  ShowModelName(name);
}

void PartsSetupProCore::CmDelete() {
  const std::optional<ModelFamily> family = LibraryFamily();
  const std::string name = ModelNameFromBox();
  if (!family) {
    Message(kNoLibraryText, kLibraryCaption, platform::kMbOk | platform::kMbIconExclamation);
    return;
  }
  const LibraryEditContext context = host_.Library().EditContext(*family, view_->Owner());
  // After a delete the current part is switched to again without the question, which reloads its
  // model and every list.
  if (DeleteFromLibrary(context, name, EncodeSubType(GetSubType()))) {
    SwitchPart(number_, true);
    ShowModelName();
  } else {
    ShowModelName(name);
  }
}

void PartsSetupProCore::CmParamWindow() {
  // Without a layout section the button does nothing.
  if (!HasLayout()) return;
  const std::string_view captions = Row(md::kRowParamButton).text;
  if (param_shown_) {
    view_->ShowParamWindow(false);
    param_shown_ = false;
    view_->SetButtonCaption(md::kParamWindow, FirstItem(captions, 0));
    return;
  }
  // An existing hidden window is shown and refreshed, else one is built shown; the button then
  // takes its row's second caption.
  if (view_->ParamWindowExists()) {
    view_->ShowParamWindow(true);
    view_->ParamWindowShowValues();
  } else {
    view_->BuildParamWindow(true);
  }
  param_shown_ = true;
  view_->SetButtonCaption(md::kParamWindow, FirstItem(captions, 1));
}

void PartsSetupProCore::CmGraphWindow() {
  if (!HasLayout()) return;
  const std::string_view captions = Row(md::kRowGraphButton).text;
  if (graph_shown_) {
    view_->ShowGraphWindow(false);
    graph_shown_ = false;
    view_->SetButtonCaption(md::kGraphWindow, FirstItem(captions, 0));
    return;
  }
  if (view_->GraphWindowExists()) {
    view_->ShowGraphWindow(true);
  } else {
    view_->BuildGraphWindow(true);
  }
  graph_shown_ = true;
  view_->SetButtonCaption(md::kGraphWindow, FirstItem(captions, 1));
  // Opening recomputes every graph (-1).
  view_->RecomputeGraphs(-1);
}

void PartsSetupProCore::ParamWindowClosed() {
  view_->SetButtonCaption(md::kParamWindow, FirstItem(Row(md::kRowParamButton).text, 0));
  param_shown_ = false;
  // The dialog drops the closed window, so a later press builds a new one.
  view_->DropParamWindow();
}

void PartsSetupProCore::GraphWindowClosed() {
  view_->SetButtonCaption(md::kGraphWindow, FirstItem(Row(md::kRowGraphButton).text, 0));
  graph_shown_ = false;
  view_->DropGraphWindow();
}

void PartsSetupProCore::CbnModelSelChange(std::string_view previous_text) {
  // Only parameter edits are asked about here; on cancel the box gets its previous text back.
  if (ConfirmDiscard(4)) {
    view_->SetModelNameText(previous_text);
    return;
  }
  const int selected = view_->ModelSelection();
  // With no item selected, the name is shown on the next timer tick instead.
  if (selected < 0) {
    deferred_name_ = true;
    return;
  }
  const std::string name = view_->ModelListItem(selected);
  const std::optional<ModelFamily> family = LibraryFamily();
  if (family) {
    const ModelLibrary& lib = host_.Library().Library(*family);
    const std::int32_t code = EncodeSubType(SubTypeSelection());
    // An entry must match both the name and the encoded sub type, since one name may be listed
    // under several sub types.
    for (int i = 0; i < lib.Count(); ++i) {
      if (lib.Model(i).name != name || lib.Model(i).word != code) continue;
      LoadLibraryEntry(lib.Model(i));
      SelectSubType(GetSubType());
      if (param_shown_) view_->ParamWindowShowValues();
      view_->RepaintPicture();
      if (table_) table_->RecomputeRow(-1);
      if (graph_shown_) view_->RecomputeGraphs(-1);
      return;
    }
  }
  // With no matching entry or no library family, the previous text is put back.
  view_->SetModelNameText(previous_text);
}

void PartsSetupProCore::CbnSubTypeSelChange() {
  SelectSubType(view_->SubTypeItem());
  RebuildParamWindow();
  RebuildParamTable(true);
  RebuildGraphWindow(true);
  // The family's file is read again before the list is refilled for the new sub type.
  ReloadLibrary();
  view_->RepaintPicture();
}

void PartsSetupProCore::UdnPartNumber(int delta) {
  // The magnitude of number_ is used, so a hidden dialog's number still counts.
  const int current = std::abs(number_);
  // A negative delta steps to the next higher existing number and a positive one to the next
  // lower; with none, the dialog stays on its part.
  if (delta < 0) {
    const int highest = GetMaxPartNumber();
    for (int n = current + 1; n <= highest; ++n) {
      if (FindPartByNumber(n) >= 0) {
        SwitchPart(n, false);
        return;
      }
    }
    return;
  }
  for (int n = current - 1; n >= 1; --n) {
    if (FindPartByNumber(n) >= 0) {
      SwitchPart(n, false);
      return;
    }
  }
}

}  // namespace zb
