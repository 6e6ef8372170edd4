#pragma once
// Reader of the part symbol files "symbol.txt" and "symbolJ.txt" (the JIS
// symbol set). The file is text: a title line, five special symbols, a
// separator line, the symbols of kinds 30..99, the eight pin decorations and
// the link check mark, each a section starting at a line holding "<<".
// Numbers are read as whitespace-separated tokens, so a list may run over
// several lines; "<< END >>" ends the file early.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "schematic/symbol_store.h"

namespace zb {

// Cursor over the file's bytes with the few reads the format needs.
class SymbolTextReader {
 public:
  explicit SymbolTextReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next line without its line break; false at the end.
  bool ReadLine(std::string_view& line);
  void SkipLine();
  // A decimal integer after optional whitespace (line breaks included);
  // false, with nothing consumed but the whitespace, when none is there or
  // it does not fit 32 bits.
  bool ReadInt(std::int32_t& value);
  int PeekChar() const { return AtEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }

  // Set when a section broke the format; reading then ends.
  bool malformed() const { return malformed_; }
  void set_malformed() { malformed_ = true; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool malformed_ = false;
};

// Reads the next section into `rec`. False at the end marker, at the end of
// the text, or when the section breaks the format or the record limits
// (coordinates included); a broken section leaves `rec` empty and marks the
// reader malformed. A file that ends between the points and the pin lists
// leaves the strokes without pins, as the format has always done.
bool ReadSymbolSection(SymbolTextReader& in, SymbolRecord& rec);

// Fills `store` from the text of a symbol file. Records after the first
// section that cannot be read stay empty.
void ReadSymbolText(SymbolStore& store, std::string_view text);

// "symbolJ.txt" or "symbol.txt".
std::string_view SymbolFileName(bool jis);

// Reads the symbol file of the chosen set from `folder`. When the file cannot
// be opened: the message box naming it, false, and `store` keeps what it held.
bool ReadSymbolFile(SymbolStore& store, const std::filesystem::path& folder, bool jis,
                    const void* owner = nullptr);

}  // namespace zb
