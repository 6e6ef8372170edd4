#pragma once
// The text that follows a sheet object's record, kind by kind, in both
// directions. Texts are CP932 and cut at their buffers on a character
// boundary; every field from a file is held to its range before use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "partlib/definition_text.h"  // CutText

namespace zb {

// Limits of the texts: what a text or answer box takes from the user, and
// the buffers of the short texts (colour text, question name, caption,
// command, picture path). A box's text that a file brings longer is kept as
// it came, as far as its record holds it beside its fields. A stored path
// (a picture's file, a button's argument) is never cut: one longer than its
// buffer is left out, written or read.
inline constexpr std::size_t kObjectTextLimit = 3000;
inline constexpr std::size_t kShortTextLimit = 255;
// A path a block keeps whole (undo steps, the clipboard, copy buffers, page
// data) is held only within the block's text; a file holds kShortTextLimit.
inline constexpr std::size_t kWholePathLimit = 2048;
// The field separator of text and answer boxes.
inline constexpr char kFieldSeparator = '\b';

// --- Text box (400) and answer box (408).
struct TextObjectFields {
  std::string text;              // the box's text; CR LF between lines
  bool shown = true;             // text box only
  std::string colour = "0,0,0";  // text box: the colour text; answer box: the question
  std::int32_t gap = 0;          // text box only, sheet units
};
inline constexpr std::int32_t kMaxLineGap = 1000;

// "abc\b1\b0,0,0\b0" (400) or "abc\bQ1" (408); an empty text is one blank.
// The fields are written whole; the text is cut to the room they leave.
std::string FormatTextObjectText(const TextObjectFields& fields, bool answer_box);
// How much of a box's text its record holds beside the other fields of
// `fields` as they are written.
std::size_t TextObjectTextRoom(const TextObjectFields& fields, bool answer_box);
// A stored text cut to `max_bytes` on a character boundary and never
// between the CR and LF of a line end.
std::string CutStoredText(std::string_view text, std::size_t max_bytes);
// Reads a stored text into `fields`: the colour text (question) is emptied
// first; a field that is missing keeps what `fields` held (an answer box
// stays shown). Texts without any \b are split at their first TAB.
void ParseTextObjectText(std::string_view stored, bool answer_box, TextObjectFields& fields);

// The form a stored path takes: relative to `base_folder` where that fits
// `limit`, else whole; one that fits neither way is left out (cut, it would
// name another file).
std::string StoredPathText(const std::string& path, std::string_view base_folder,
                           std::size_t limit = kShortTextLimit);

// --- Picture (409).
inline constexpr std::int32_t kDefaultPictureLayer = 2;
struct PictureFields {
  std::int32_t layer = kDefaultPictureLayer;  // 0-2 painted, any other never
  std::string path;                           // as stored (relative) or absolute
};
// A path longer than `path_limit` is left out, written or read.
std::string FormatPictureText(const PictureFields& fields,
                              std::size_t path_limit = kShortTextLimit);
PictureFields ParsePictureText(std::string_view stored, std::size_t path_limit = kShortTextLimit);

// --- Command button (410).
inline constexpr std::int32_t kButtonHistoryBit = 1;
inline constexpr std::int32_t kButtonTransparentBit = 2;
inline constexpr std::int32_t kButtonDisplayBit = 4;
inline constexpr std::int32_t kButtonUnderlineBit = 8;
inline constexpr std::int32_t kButtonBitsMask = 15;
inline constexpr std::int32_t kButtonStyles = 4;
inline constexpr std::int32_t kButtonUnusedPair = 9999;

// "採点": the caption of a Mark button that shows no score.
inline constexpr std::string_view kMarkedCaption = "\x8d\xcc\x93\x5f";

struct ButtonFields {
  std::string caption = "Go!!";
  // The command word, one blank and the absolute argument; a display button
  // holds its picture path alone.
  std::string command;
  std::int32_t style = 0;
  bool transient = false;
  std::int32_t bits = kButtonHistoryBit | kButtonUnderlineBit;
  std::int32_t x = kButtonUnusedPair;
  std::int32_t y = kButtonUnusedPair;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  double time = 0.5;
  std::int32_t count = 30000;
};
// `marked`: the button shows a score, so a caption is stored as "採点".
// Arguments are written relative to `base_folder` (a stored path) within
// `path_limit`; one left out because neither form fits goes to `left_out`.
std::string FormatButtonText(const ButtonFields& fields, bool marked, std::string_view base_folder,
                             std::string* left_out = nullptr,
                             std::size_t path_limit = kShortTextLimit);
// Reads into `fields` (style, transient flag, x and y reset first; the
// fields after the last one present keep what `fields` held). An argument
// longer than `path_limit` is not taken.
void ParseButtonText(std::string_view stored, std::string_view base_folder, ButtonFields& fields,
                     std::size_t path_limit = kShortTextLimit);

// --- Graph box (411).
struct GraphFields {
  std::int32_t pane_width = 120;
  std::int32_t pane_height = 100;
  std::int32_t part_index = -1;
  std::int32_t graph_index = -1;
};
inline constexpr std::int32_t kMinPaneSize = 10;
inline constexpr std::int32_t kMaxPaneSize = 2000;
std::string FormatGraphText(const GraphFields& fields);
// Reading stops at the first missing number; the rest keep their values.
void ParseGraphText(std::string_view stored, GraphFields& fields);

}  // namespace zb
