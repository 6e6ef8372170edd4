/*
 * Applies the group-code rules for selected switches and the count limits for new sheet objects.
 * ApplyGroupCode reads the model's selection list and rewrites each selected switch's value text,
 * keeping the selection's part copies in step. CheckCheetObjectLimit only asks the caller's
 * counter for existing objects, and picks a silent refusal or the text-limit result.
 */
#include "schematic/edit_command_rules.h"

#include <algorithm>
#include <cstdio>

#include "model/limits.h"
#include "model/record_text.h"
#include "schematic/switch_gangs.h"

namespace zb {

std::string NoFreeGroupCodeText() {
  char text[256];
  std::snprintf(text, sizeof text,
                "グループコードは %d個まで使えますが空いているグループコードがありません。\n"
                "解除できるグループコードがあれば解除して、もう一回設定してみてください。",
                kGangCodes);
  return text;
}

std::string TooManyGroupMembersText() {
  char text[256];
  std::snprintf(text, sizeof text,
                "ひとつのグループコードに %d個までのスイッチを指定できますが、\n"
                "この個数を越えています。指定数を減らしてください。",
                kMaxGangMembers);
  return text;
}

GroupCodeResult ApplyGroupCode(CircuitModel& model, bool set) {
  const int selected =
      std::min<int>(model.SelectedPartCount, static_cast<int>(model.SelectedParts.size()));
  int code = -1;
  if (set) {
    code = FreeGangCode(model);
    // Both refusals happen before any part is touched, so a refused set changes nothing.
    if (code < 0) return GroupCodeResult::kNoFreeCode;
    int switches = 0;
    for (int k = 0; k < selected; ++k) {
      const int index = model.SelectedParts[static_cast<std::size_t>(k)];
      if (index >= 0 && index < model.PartCount &&
          model.Parts[static_cast<std::size_t>(index)].kind == kKindSwitch) {
        ++switches;
      }
    }
    // Only parts of switch kind with valid indices are counted, and other selected parts do not
    // count toward the limit.
    if (switches > kMaxGangMembers) return GroupCodeResult::kTooManySwitches;
  }
  // On release, `code` stays -1, and that is the value SetGangCode receives.
  for (int k = 0; k < selected; ++k) {
    const int index = model.SelectedParts[static_cast<std::size_t>(k)];
    if (index < 0 || index >= model.PartCount) continue;
    PartRecord& part = model.Parts[static_cast<std::size_t>(index)];
    if (part.kind != kKindSwitch) continue;
    std::string text(RecordText(part.value_text));
    // A text without its two position parameters is left as it is.
    if (!SetGangCode(text, code)) continue;
    SetRecordText(part.value_text, text);
    // PartCopy is indexed by position in the selection, not by part index. It is updated only when
    // that position exists.
    if (k < static_cast<int>(model.PartCopy.size())) {
      SetRecordText(model.PartCopy[static_cast<std::size_t>(k)].value_text, text);
    }
  }
  return GroupCodeResult::kDone;
}

SheetObjectLimit CheckSheetObjectLimit(std::int32_t kind,
                                       const std::function<int(std::int32_t)>& count) {
  switch (kind) {
    case kKindGraph:
      return count(kKindGraph) >= kMaxGraphs ? SheetObjectLimit::kRefusedSilently
                                             : SheetObjectLimit::kAllowed;
    case kKindCommandButton:
      // Buttons and pictures share one budget. A new picture itself falls to the default case and
      // is allowed.
      return count(kKindCommandButton) + count(kKindPicture) >= kMaxButtonsAndPictures
                 ? SheetObjectLimit::kRefusedSilently
                 : SheetObjectLimit::kAllowed;
    case kKindTextBox:
    case kKindAnswerBox:
      // Text and answer boxes share one limit. This refusal returns its own result so the caller
      // can tell it apart from the silent ones.
      return count(kKindTextBox) + count(kKindAnswerBox) >= kMaxTextObjects
                 ? SheetObjectLimit::kTextLimit
                 : SheetObjectLimit::kAllowed;
    default:
      return SheetObjectLimit::kAllowed;
  }
}

}  // namespace zb
