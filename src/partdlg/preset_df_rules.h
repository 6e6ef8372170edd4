#pragma once
// The rules of the channel chooser that a response file of several channels
// brings up: one radio per channel the file holds, the first of them
// checked.
#include "common/dialog_controls.h"
#include "partdlg/frq_response_import.h"

namespace zb {

class PresetDfRules {
 public:
  PresetDfRules(DialogControls& controls, ChannelList& list) : c_(controls), list_(list) {}

  // Radios of the channels 1..4 the list holds enabled, the others disabled.
  void Open();
  // True when a channel is checked: it goes into entry 4 of the list and
  // the chooser closes with 1. Otherwise a box asks for one.
  bool Ok();

 private:
  DialogControls& c_;
  ChannelList& list_;
};

}  // namespace zb
