#pragma once
// The rules of the wire settings dialog: the two ends, the line width and
// colour of a wire, and whether it is a drawn line (net -6) rather than a
// conductor.
#include "common/dialog_controls.h"
#include "model/model_host.h"
#include "model/wire_record.h"

namespace zb {

class WirSetRules {
 public:
  // `wire_colour` is the schematic's wire colour (a Windows colour value):
  // a wire of that colour is stored without a colour of its own.
  WirSetRules(DialogControls& controls, WireRecord& wire, std::uint32_t wire_colour,
              ModelHost& host)
      : c_(controls), wire_(wire), wire_colour_(wire_colour), host_(host) {}

  void Open();
  // Writes the wire; nothing is refused.
  void Ok();

 private:
  DialogControls& c_;
  WireRecord& wire_;
  std::uint32_t wire_colour_;
  ModelHost& host_;
};

}  // namespace zb
