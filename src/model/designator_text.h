#pragma once
// Designator texts ("R12", "IC3", "e1") and the part's 80-byte label field.
// The label field holds up to three TAB-separated fields: display overrides
// (a line feed, then entries "<digit><text>" separated by line feeds: 0 the
// designator, 1 the value), the model display text ({...} parts hidden) and
// the model code of the part-model dialogs.
#include <string>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

// Prefix of the kind (the alternative one of kinds 40 and 41 with a non-zero
// variant) followed by the designator number.
std::string FormatPartLabel(const PartRecord& part);

// Upper-cases `text` and cuts it after its last letter A-Z; the number is the
// decimal value that followed that letter (0 when none). The kind whose
// prefix equals the rest, or -1. Double-byte characters are left whole.
PartKind ParsePartLabel(std::string& text, int& number);

// The first part whose designator text equals `text` exactly (kinds 40 and
// 41 answer to both of their prefixes), or -1.
int FindPartIndexByLabel(const CircuitModel& model, std::string_view text);

// The part of the same prefix group whose number is next above (`step` >= 1)
// or below the start number; `from` >= 0 is a part index, `from` < 0 starts
// at number -from - 1 in the group of kind |step|. `from` when none.
int NextPartNumber(const CircuitModel& model, int from, int step);

struct PartLabelFields {
  std::string first;   // display overrides
  std::string second;  // model display text
  std::string third;   // model code
};

PartLabelFields SplitPartLabel(std::string_view label);
std::string JoinPartLabel(std::string_view first, std::string_view second, std::string_view third);

PartLabelFields GetPartLabel(const CircuitModel& model, int index);
// False, with the label unchanged, when the joined text does not fit the
// 80-byte field (or the index is out of range).
bool SetPartLabel(CircuitModel& model, int index, std::string_view first, std::string_view second,
                  std::string_view third);

// The text of display-override entry `n` (0 designator, 1 value) of a first
// field; false when it has no such entry.
bool GetDisplayOverride(std::string_view first, int n, std::string& text);

// The text without its {...} parts (an unclosed brace is kept).
std::string StripBraces(std::string_view text);

}  // namespace zb
