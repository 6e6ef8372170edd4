/*
 * Keeps element rows in a vector that is searched linearly. Registering replaces the row with the
 * same letter and sub-letter or appends a new one, so each pair has at most one row. A lookup
 * prefers an exact sub-letter row over the letter-only row.
 */
#include "simulation/element_dispatch.h"

#include "simulation/device_models.h"

namespace zb {

// The whole row is replaced, traits and kept spans included, not merged with the old one.
void ElementDispatch::Register(const ElementRow& row) {
  for (auto& r : rows_) {
    if (r.Letter == row.Letter && r.SubLetter == row.SubLetter) {
      r = row;
      return;
    }
  }
  rows_.push_back(row);
}

void ElementDispatch::Register(char letter, char sub_letter, ElementRoutine routine) {
  for (auto& r : rows_) {
    if (r.Letter == letter && r.SubLetter == sub_letter) {
      // Another routine is not known to stamp linearly.
      if (r.Stamp != routine) r.Traits &= ~kLinearStamp;
      r.Stamp = routine;
      return;
    }
  }
  ElementRow row;
  row.Letter = letter;
  row.SubLetter = sub_letter;
  row.Stamp = routine;
  rows_.push_back(row);
}

const ElementRow* ElementDispatch::FindRow(const ElementRecord& element) const {
  const char letter = element.Letter();
  const char sub = element.SubLetter();
  const ElementRow* any = nullptr;
  for (const auto& r : rows_) {
    if (r.Letter != letter) continue;
    // An exact match counts only for a nonzero sub-letter. A name with no second letter falls back
    // to the letter-only row, and an unmatched sub-letter with no letter-only row yields null.
    if (r.SubLetter == sub && sub != '\0') return &r;
    if (r.SubLetter == '\0') any = &r;
  }
  return any;
}

int ExtraUnknowns(const ElementRecord& element) {
  // Built once, on the first call, from every registered row, and only read after that.
  static const ElementDispatch rows = [] {
    ElementDispatch d;
    RegisterAllElementRoutines(d);
    return d;
  }();
  const ElementRow* row = rows.FindRow(element);
  // An element with no row, or a row without a count, adds no unknowns.
  return row ? row->UnknownsOf(element) : 0;
}

}  // namespace zb
