/*
 * Holds one pin code per part kind and terminal slot in a fixed table, filled from a TAB-separated
 * text. Reset sets every cell to the output code. Code and SetCode check the range and turn a kind
 * into a row by subtracting kFirstPartKind. Parse overwrites only the fields it can read, and
 * ReadFile resets the table before parsing, so codes from an earlier file never remain.
 */
#include "model/pin_attributes.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/text_scan.h"
#include "platform/paths.h"

namespace zb {

void PinAttributeTable::Reset() {
  for (auto& row : codes_) row.fill(kPinCodeOutput);
}

std::int32_t PinAttributeTable::Code(PartKind kind, int slot) const {
  // Out-of-range requests fall back to the output code instead of indexing outside the table.
  if (!IsTablePartKind(kind) || slot < 0 || slot >= kPartTerminalSlots) return kPinCodeOutput;
  return codes_[kind - kFirstPartKind][slot];
}

void PinAttributeTable::SetCode(PartKind kind, int slot, std::int32_t code) {
  if (!IsTablePartKind(kind) || slot < 0 || slot >= kPartTerminalSlots) return;
  codes_[kind - kFirstPartKind][slot] = code;
}

namespace {

// A decimal field, blanks around it allowed; false when it holds no number.
bool ReadField(std::string_view field, std::int32_t& value) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\r')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\r')) field.remove_suffix(1);
  const IntScan scan = ScanInt(field);
  // This rejects an empty field, trailing characters after the number, and a value that saturated
  // 32 bits.
  if (scan.used == 0 || scan.used != field.size() || scan.saturated) return false;
  value = scan.value;
  return true;
}

}  // namespace

int PinAttributeTable::Parse(std::string_view text) {
  int rows = 0;
  for (std::string_view line : SplitLines(text)) {
    // A leading sign also fails this test, so a line such as "-1\t..." is skipped.
    if (line.empty() || line.front() < '0' || line.front() > '9') continue;

    std::int32_t row = -1;
    std::size_t tab = line.find('\t');
    // Without a TAB the whole line is the row field; the row still counts, but no code changes.
    if (!ReadField(line.substr(0, tab), row) || row < 0 || row >= kPartKindRows) continue;
    ++rows;
    for (int slot = 0; slot < kPartTerminalSlots && tab != std::string_view::npos; ++slot) {
      line = line.substr(tab + 1);
      tab = line.find('\t');
      std::int32_t code = 0;
      // An unreadable field keeps the old code but still uses up its slot. For example, "5\t\t0"
      // leaves slot 0 as it was and sets slot 1 to 0.
      if (ReadField(line.substr(0, tab), code)) codes_[row][slot] = code;
    }
  }
  return rows;
}

bool PinAttributeTable::ReadFile(const std::filesystem::path& folder) {
  Reset();
  const auto path = platform::ResolveInFolder(folder, kPinAttributeFileName);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The row count is not used, so a readable file with no valid rows still returns true.
  Parse(text);
  return true;
}

}  // namespace zb
