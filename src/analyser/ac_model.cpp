/*
 * Takes the two memory blocks of the small-signal model, slices the element block into its tables,
 * and reads and writes the fixed-size, NUL-padded netlist line copy. Line reads only below both
 * LineCount and the block size, and SetLine writes only within the block. Parse calls ClearTables
 * to reset the counts of the last parse before it fills the tables again.
 */
#include "analyser/ac_model.h"

#include <algorithm>
#include <cstring>

#include "common/standard_messages.h"

namespace zb {

AcModel::AcModel(const void* owner_window) {
  // A block missing is reported and ends the program; until it does, the
  // model holds nothing to sweep.
  if (!lines_.Take(kFrqLines, kMemFrqLineCopy)) {
    ShowOutOfMemoryAndQuit(owner_window, kMemFrqLineCopy);
    return;
  }
  if (!tables_.Take(4 * static_cast<size_t>(kFrqLines), kMemFrqTables)) {
    ShowOutOfMemoryAndQuit(owner_window, kMemFrqTables);
    return;
  }
  // The element block holds four table lengths; General, Transistors and Active take the first,
  // the second and the fourth.
  const std::span<ElementRecord> all = tables_.Items();
  General = all.subspan(0, kFrqLines);
  Transistors = all.subspan(kFrqLines, kFrqLines);
  Active = all.subspan(3 * static_cast<size_t>(kFrqLines), kFrqLines);
}

bool AcModel::Ready() const { return !lines_.Empty() && !tables_.Empty(); }

std::string_view AcModel::Line(int index) const {
  if (index < 0 || index >= LineCount || index >= static_cast<int>(lines_.Items().size())) {
    return {};
  }
  const NetlistLine& line = lines_.Items()[index];
  const std::string_view text(line.data(), line.size());
  return text.substr(0, text.find('\0'));
}

void AcModel::SetLine(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(lines_.Items().size())) return;
  NetlistLine& line = lines_.Items()[index];
  // Zeroing first leaves no tail of a longer earlier line; at most size-1 bytes are copied, so
  // longer text is cut and the last byte stays NUL.
  line.fill('\0');
  std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
}

void AcModel::ClearTables() {
  GeneralCount = TransistorCount = ActiveCount = 0;
  HighestNode = BranchExtras = NodeCount = 0;
  TooLarge = false;
  ProbeNodes.fill(0);
  DigitalFilter = false;
  OpAmpRecords.Clear();
  TransformerRecords.Clear();
  TestElement = TestFeed = -1;
}

bool AcModel::AnyProbe() const {
  // A negative node counts as a probe too; only 0 means none.
  return std::any_of(ProbeNodes.begin(), ProbeNodes.end(), [](int32_t n) { return n != 0; });
}

}  // namespace zb
