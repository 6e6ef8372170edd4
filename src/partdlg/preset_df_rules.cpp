/*
 * Lets the user pick one channel from a channel list. Open enables only the radios of the channels
 * that the list's first kImportChannels entries name and checks the first valid one. Ok writes the
 * checked channel into the entry just past those.
 */
#include "partdlg/preset_df_rules.h"

#include "partdlg/filter_design_ids.h"
#include "partdlg/filter_design_messages.h"
#include "platform/message_box.h"

namespace zb {

namespace {

namespace id = filter_id;

// Radios are consecutive from kChannelRadio1: channel 3 is kChannelRadio1 + 2.
int Radio(int channel) { return id::kChannelRadio1 + channel - 1; }

}  // namespace

void PresetDfRules::Open() {
  for (int ch = 1; ch <= kImportChannels; ++ch) {
    c_.SetChecked(Radio(ch), false);
    c_.Enable(Radio(ch), false);
  }
  bool checked = false;
  for (int k = 0; k < kImportChannels; ++k) {
    const std::int32_t ch = list_[static_cast<std::size_t>(k)];
    // Entries outside 1..kImportChannels leave their radios disabled; a repeated channel only
    // enables its radio again.
    if (ch < 1 || ch > kImportChannels) continue;
    c_.Enable(Radio(ch), true);
    if (!checked) c_.SetChecked(Radio(ch), true);
    checked = true;
  }
}

bool PresetDfRules::Ok() {
  for (int ch = 1; ch <= kImportChannels; ++ch) {
    if (c_.Checked(Radio(ch))) {
      // The choice goes into the list entry at index kImportChannels, after the channels read in
      // Open.
      list_[kImportChannels] = ch;
      return true;
    }
  }
  // The box has no owner window.
  platform::MessageBox(nullptr, filter_text::kNoChannelChosen, filter_text::kNoChannelCaption,
                       platform::kMbOk);
  return false;
}

}  // namespace zb
