/*
 * Splits the stored record text at its first TAB so that only the part before it is edited. The
 * part from the TAB on is held aside and appended to the typed text when OK writes it back. The
 * constructor does the split once. Open fills the prompt and the edit. Ok reads the edit, checks
 * the length with the owner and writes the record.
 */
#include "partdlg/input_parameter_rules.h"

#include "model/record_text.h"
#include "partdlg/param_edits.h"
#include "platform/cp932.h"

namespace zb {

namespace id = partdlg_id;

InputParameterRules::InputParameterRules(DialogControls& controls, std::string_view prompt,
                                         std::array<char, kRecordTextSize>& value_text,
                                         const void* owner)
    : c_(controls), prompt_(prompt), text_(value_text), owner_(owner) {
  const std::string_view text = RecordText(text_);
  const std::size_t tab = text.find('\t');
  edited_ = std::string(text.substr(0, tab));
  // Without a TAB, kept_ stays empty and the whole text is edited; "10k\tnote" gives edited "10k"
  // and kept "\tnote".
  if (tab != std::string_view::npos) kept_ = std::string(text.substr(tab));
}

void InputParameterRules::Open() {
  c_.SetText(id::kInputPrompt, prompt_);
  c_.SetText(id::kInputEdit, platform::Cp932ToUtf8(edited_));
}

bool InputParameterRules::Ok() {
  // The kept tail goes after whatever was typed, so the TAB and its text return unchanged.
  const std::string text = ReadEdit(c_, id::kInputEdit, id::kInputRead) + kept_;
  // What follows the TAB takes its place in the field before the typed text.
  if (!TextFitsRecord(text, owner_, kRecordTextSize - 1 - kept_.size())) return false;
  // A refused length returns before this line, leaving the record text as it was.
  SetRecordText(text_, text);
  return true;
}

}  // namespace zb
