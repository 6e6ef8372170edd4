/*
 * Turns each sheet object kind's fields into the text stored after its record, and back. Text and
 * answer boxes use \b-separated fields, and pictures use a layer and a path. Command buttons use a
 * caption, a command and slash-separated numbers, and graph boxes use four comma-separated
 * numbers. The Format functions write every field whole and cut only the free text, or leave out a
 * path that does not fit. ParseTextObjectText, ParseButtonText and ParseGraphText fill a caller's
 * struct and keep what it held where a field is missing. A button's argument is made relative
 * through StoredPathText on writing and absolute through MakeAbsolutePath on reading, both against
 * a base folder.
 */
#include "courseware/sheet_object_texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/relative_path.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "courseware/button_dissolve.h"
#include "courseware/sheet_geometry.h"
#include "model/limits.h"
#include "model/part_kind.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Written in place of an empty caption, and read back as an empty caption.
constexpr std::string_view kEmptyCaption = "~?";
// Written after the ';' when a button has no command word.
constexpr std::string_view kNoCommand = "Load  ";
// The word written for a display button, whose command holds only its picture path;
// ParseButtonText strips a leading "Dsp " from the command again.
constexpr std::string_view kDisplayWord = "Dsp";
// Dissolve time is written like a generator's values, to 3 digits.
constexpr int kTimeDigits = 3;

// Splits at every separator and keeps empty pieces, so it always returns at least one piece and
// callers index parts[0] without a check. For example, "a//b" split at '/' gives "a", "" and "b",
// and "" gives one empty piece.
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    // When no separator is left, npos as the count takes the rest of the text.
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Strips only spaces, not tabs, from both ends; an empty or all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The fields after a box's text, as written.
std::string TextObjectFieldsText(const TextObjectFields& fields, bool answer_box) {
  // A text box gets \b shown \b colour \b gap, and an answer box gets only \b question. For
  // example, shown with "0,0,0" and gap 0 gives "\b1\b0,0,0\b0", which is 10 bytes.
  std::string out;
  if (!answer_box) {
    out += kFieldSeparator;
    out += fields.shown ? '1' : '0';
  }
  out += kFieldSeparator;
  out += CutText(fields.colour, kShortTextLimit);
  if (!answer_box) {
    out += kFieldSeparator;
    out += std::to_string(fields.gap);
  }
  return out;
}

}  // namespace

// Cuts with CutText, then drops a trailing CR whose LF was cut off, so a line end is never split
// and the result may be one byte short of max_bytes.
std::string CutStoredText(std::string_view text, std::size_t max_bytes) {
  std::string out = CutText(text, max_bytes);
  // out being shorter than text means something was cut, and text[out.size()] is the first byte
  // left out.
  if (out.size() < text.size() && !out.empty() && out.back() == '\r' && text[out.size()] == '\n') {
    out.pop_back();
  }
  return out;
}

// The room is kSheetObjectTextSize less one, less the written fields. With the 10-byte fields
// above it is kSheetObjectTextSize - 11, and it is 0 when the fields alone fill the record.
std::size_t TextObjectTextRoom(const TextObjectFields& fields, bool answer_box) {
  const std::size_t record = static_cast<std::size_t>(kSheetObjectTextSize) - 1;
  const std::size_t rest = TextObjectFieldsText(fields, answer_box).size();
  return rest < record ? record - rest : 0;
}

std::string FormatTextObjectText(const TextObjectFields& fields, bool answer_box) {
  // A pasted text may hold the separator or a zero, at which the readers
  // would end it; both show as nothing and are not stored. No CP932 trail
  // byte takes either value.
  std::string text = fields.text;
  std::erase(text, kFieldSeparator);
  std::erase(text, '\0');
  std::string out = CutStoredText(text, TextObjectTextRoom(fields, answer_box));
  // An empty text is stored as one blank, which ParseTextObjectText reads back as empty.
  if (out.empty()) out = " ";
  return out + TextObjectFieldsText(fields, answer_box);
}

// Text before the first \b (or before the first TAB when there is no \b) is the box's text, and
// the rest is fields. For example, "abc\b1\b0,0,0\b12" gives text "abc", shown true, colour
// "0,0,0" and gap 12.
void ParseTextObjectText(std::string_view stored, bool answer_box, TextObjectFields& fields) {
  fields.colour.clear();
  std::string_view text = stored;
  std::string_view rest;
  bool has_rest = false;
  // Older files put a TAB where later ones put the first \b.
  std::size_t split = stored.find(kFieldSeparator);
  if (split == std::string_view::npos) split = stored.find('\t');
  if (split != std::string_view::npos) {
    text = stored.substr(0, split);
    rest = stored.substr(split + 1);
    has_rest = true;
  }
  if (has_rest) {
    std::vector<std::string_view> parts = SplitAll(rest, kFieldSeparator);
    std::size_t next = 0;
    // A first field of five or more bytes is taken as the colour text with no shown flag. So
    // "abc\b255,0,0" sets colour "255,0,0" and keeps shown and gap as they were; an answer box
    // always reads its question from this field.
    if (answer_box || parts[0].size() >= 5) {
      fields.colour = CutText(parts[next++], kShortTextLimit);
    } else {
      if (!answer_box) fields.shown = LeadingInt(parts[next]) != 0;
      ++next;
      if (next < parts.size()) fields.colour = CutText(parts[next++], kShortTextLimit);
    }
    if (!answer_box && next < parts.size()) {
      // The gap is held to [0, kMaxLineGap].
      fields.gap = std::clamp(LeadingInt(parts[next]), 0, kMaxLineGap);
    }
  }
  if (answer_box) fields.shown = true;
  if (!text.empty() && text.back() == kFieldSeparator) text.remove_suffix(1);
  // The blank written for an empty text is read back as empty.
  if (text == " ") text = {};
  // The text is cut on a character boundary to the record's text size less one.
  fields.text = CutStoredText(text, static_cast<std::size_t>(kSheetObjectTextSize) - 1);
}

// The relative form is built on a copy, so the whole path is still there as the fallback. For
// example, with limit 255, a relative form of 300 bytes and a whole path of 200 bytes, the whole
// path is stored.
std::string StoredPathText(const std::string& path, std::string_view base_folder,
                           std::size_t limit) {
  std::string relative = path;
  MakeRelativePath(relative, base_folder);
  if (relative.size() <= limit) return relative;
  return path.size() <= limit ? path : std::string();
}

// Writes the layer, one blank and the path: layer 2 with "a.bmp" gives "2 a.bmp", and a path over
// path_limit gives "2 ".
std::string FormatPictureText(const PictureFields& fields, std::size_t path_limit) {
  // A path cut to its buffer would name another file: one too long is left out.
  return std::to_string(fields.layer) + " " +
         (fields.path.size() <= path_limit ? fields.path : std::string());
}

// The first blank-delimited token is the layer. What follows the next blank, cut at the first '/'
// and trimmed, is the path. For example, "  1 x.bmp/junk" gives layer 1 and path "x.bmp", and an
// all-blank text returns the defaults.
PictureFields ParsePictureText(std::string_view stored, std::size_t path_limit) {
  PictureFields fields;
  const std::size_t start = stored.find_first_not_of(' ');
  if (start == std::string_view::npos) return fields;
  const std::size_t end = stored.find(' ', start);
  const IntScan number =
      ScanInt(stored.substr(start, end == std::string_view::npos ? end : end - start));
  // The layer keeps its default when the token scans no digits.
  if (number.used > 0) fields.layer = number.value;
  if (end != std::string_view::npos) {
    std::string_view path = stored.substr(end + 1);
    path = TrimBlanks(path.substr(0, path.find('/')));
    if (path.size() <= path_limit) fields.path = path;
  }
  return fields;
}

// Writes caption ';' word ' ' argument, then '/'-separated style, transient, bits, x, y, dx, dy,
// time and count. The default fields give ".../0/0/9/9999/9999/0/0/<time>/30000", since bits 1|8
// is 9.
std::string FormatButtonText(const ButtonFields& fields, bool marked, std::string_view base_folder,
                             std::string* left_out, std::size_t path_limit) {
  std::string out;
  if (fields.caption.empty()) {
    out = kEmptyCaption;
  } else {
    // A marked button stores kMarkedCaption whatever its own caption is.
    out = marked ? std::string(kMarkedCaption) : CutText(fields.caption, kShortTextLimit);
  }
  out += ';';
  std::string word;
  std::string argument;
  // A display button's whole command is its argument, written under the word "Dsp".
  if (fields.bits & kButtonDisplayBit) {
    word = kDisplayWord;
    argument = fields.command;
  } else {
    // Otherwise the first blank-separated token is the word, and the argument is the rest, cut at
    // the first '/' and trimmed.
    const std::string_view command = TrimBlanks(fields.command);
    const std::size_t blank = command.find(' ');
    word = command.substr(0, blank);
    if (blank != std::string_view::npos) {
      const std::string_view rest = command.substr(blank + 1);
      argument = TrimBlanks(rest.substr(0, rest.find('/')));
    }
  }
  if (word.empty()) {
    out += kNoCommand;
  } else {
    std::string stored = StoredPathText(argument, base_folder, path_limit);
    // An argument that fits neither form is reported through left_out, but only when it has two
    // bytes or more.
    if (stored.empty() && argument.size() >= 2 && left_out) *left_out = argument;
    argument = std::move(stored);
    out += word;
    out += ' ';
    // An argument shorter than two bytes is written as one blank, giving "Word  ". The reader
    // skips such arguments because it requires more than one byte.
    out += argument.size() < 2 ? std::string(" ") : argument;
  }
  const auto field = [&out](auto value) {
    out += '/';
    out += std::to_string(value);
  };
  field(fields.style);
  field(fields.transient ? 1 : 0);
  field(fields.bits);
  field(fields.x);
  field(fields.y);
  field(fields.dx);
  field(fields.dy);
  out += '/';
  // The time is not an integer, so it goes through FormatSiValue as a generator value to
  // kTimeDigits digits.
  out += FormatSiValue(fields.time, kKindGenerator, kTimeDigits);
  field(fields.count);
  return out;
}

// With no ';', only the caption is set and the command is left empty. Otherwise the word, the
// argument and the numbers are read, and every number is clamped or masked afterwards.
void ParseButtonText(std::string_view stored, std::string_view base_folder, ButtonFields& fields,
                     std::size_t path_limit) {
  fields.style = 0;
  fields.transient = false;
  fields.x = fields.y = kButtonUnusedPair;
  const std::size_t semicolon = stored.find(';');
  std::string_view caption = stored.substr(0, semicolon);
  fields.caption = caption == kEmptyCaption ? std::string() : CutText(caption, kShortTextLimit);
  fields.command.clear();
  if (semicolon == std::string_view::npos) return;
  // The command word is the first blank-separated token, so a link keeps
  // its slashes; the argument and the fields after it are cut at "/".
  std::string_view rest = stored.substr(semicolon + 1);
  // With an all-blank rest, find_first_not_of gives npos, and min turns that into removing the
  // whole rest.
  const std::size_t word_start = std::min(rest.find_first_not_of(' '), rest.size());
  rest.remove_prefix(word_start);
  const std::size_t word_end = rest.find(' ');
  std::string word;
  if (word_end != std::string_view::npos) {
    word = rest.substr(0, word_end);
    rest.remove_prefix(word_end + 1);
  }
  const std::vector<std::string_view> parts = SplitAll(rest, '/');
  std::string argument;
  // With no blank, as in "Jump/0/0", the word is "Jump" and there is no argument.
  if (word_end == std::string_view::npos) {
    // No blank at all: the word ends at the first "/".
    word = TrimBlanks(parts[0]);
  } else {
    argument = TrimBlanks(parts[0]);
  }
  std::size_t next = 1;
  const auto number = [&parts, &next](std::int32_t& value) {
    if (next >= parts.size()) return false;
    value = LeadingInt(parts[next++]);
    return true;
  };
  std::int32_t transient = 0;
  // The && chain stops at the first missing number, so later fields keep their incoming values.
  // The time is read only when all seven numbers before it are present and one more piece follows.
  if (number(fields.style) && number(transient) && number(fields.bits) && number(fields.x) &&
      number(fields.y) && number(fields.dx) && number(fields.dy) && next < parts.size()) {
    fields.time = ParseSiValue(parts[next++]);
    number(fields.count);
  }
  // Held to their ranges before anything uses them.
  fields.style = std::clamp(fields.style, 0, kButtonStyles - 1);
  fields.bits &= kButtonBitsMask;
  fields.transient = transient != 0;
  // NaN, infinite and negative times become 0 before the upper bound is applied.
  if (!std::isfinite(fields.time) || fields.time < 0) fields.time = 0;
  // Bounded so that one tick of the dissolve does bounded work.
  fields.time = std::min(fields.time, kMaxDissolveTime);
  fields.count = std::clamp(fields.count, 0, kMaxDissolveCount);
  // dx and dy are held to the sheet through HeldToSheet.
  const IntPoint origin = HeldToSheet({fields.dx, fields.dy});
  fields.dx = origin.x;
  fields.dy = origin.y;

  // With no word, the command stays empty.
  if (word.empty()) return;
  // The command is the word and one blank, even when there is no argument.
  std::string command = CutText(word, kShortTextLimit) + " ";
  // Stored, the argument fits its buffer; one longer is not taken cut. Made
  // absolute it may well be longer: it is kept whole.
  if (argument.size() > 1 && argument.size() <= path_limit) {
    // A Mark button's argument is its question prefix, never a path; the
    // button is one in any letter case.
    if (!EqualsAsciiNoCase(std::string_view(word).substr(0, 4), "Mark")) {
      MakeAbsolutePath(argument, base_folder);
    }
    command += argument;
  }
  // The "Dsp " prefix is matched case-sensitively and stripped only for display buttons, leaving
  // the bare path.
  if ((fields.bits & kButtonDisplayBit) && command.compare(0, 4, "Dsp ") == 0) command.erase(0, 4);
  fields.command = std::move(command);
}

// The defaults give "120,100,-1,-1".
std::string FormatGraphText(const GraphFields& fields) {
  return std::to_string(fields.pane_width) + "," + std::to_string(fields.pane_height) + "," +
         std::to_string(fields.part_index) + "," + std::to_string(fields.graph_index);
}

// Each piece is taken only when ScanInt reads a digit, and reading stops at the first that does
// not. For example, "300,abc,2" sets width 300 and keeps the height, part_index and graph_index.
// The pane sizes are then clamped to [kMinPaneSize, kMaxPaneSize] and the indices to at least -1.
void ParseGraphText(std::string_view stored, GraphFields& fields) {
  const std::vector<std::string_view> parts = SplitAll(stored, ',');
  std::int32_t* targets[] = {&fields.pane_width, &fields.pane_height, &fields.part_index,
                             &fields.graph_index};
  for (std::size_t i = 0; i < 4; ++i) {
    if (i >= parts.size() || ScanInt(parts[i]).used == 0) break;
    *targets[i] = LeadingInt(parts[i]);
  }
  fields.pane_width = std::clamp(fields.pane_width, kMinPaneSize, kMaxPaneSize);
  fields.pane_height = std::clamp(fields.pane_height, kMinPaneSize, kMaxPaneSize);
  fields.part_index = std::max(fields.part_index, -1);
  fields.graph_index = std::max(fields.graph_index, -1);
}

}  // namespace zb
