/*
 * Keeps the answer list as entries_ in file order and checks answers, scores and visibility masks
 * against it. LoadText parses the list, CheckAnswer sets each entry's answered flag, and
 * CountAnswers, Score and Evaluate read those flags. PageMasks ANDs a page's masks, which
 * AnswerChanged and Evaluate hand to the host's ShowInstrumentsByMask. FindPage stops at the first
 * higher page, so a page's entries are found only when the list is in ascending page order.
 */
#include "courseware/answr_mng.h"

#include <fstream>
#include <iterator>

#include "common/ascii_case.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/part_kind.h"
#include "partlib/definition_text.h"  // CutText

namespace zb {

namespace {

// "点" and the score of a page without entries.
constexpr std::string_view kPoint = "\x93\x5f";
constexpr std::string_view kNoScore = "-- ";
// Scores are written like a diode's values, to 2 digits.
constexpr int kScoreDigits = 2;

// Only ASCII digits count, so CP932 bytes never pass.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both texts must start with a number before they compare as numbers;
// otherwise two words would both read 0 and count as equal.
bool BeginsWithNumber(std::string_view text) {
  // For example, " -.5" begins with a number, while "-x" and "abc" do not.
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && IsDigit(text[i]);
}

}  // namespace

double PassMark(std::string_view command) {
  command = command.substr(0, kMarkCommandMax);
  // A Mark button is known in any letter case, so its pass mark is too.
  if (!EqualsAsciiNoCase(command.substr(0, 4), "Mark")) return 0;
  // "Mark85" reads its number from "85"; "Mark 60" has a blank after "Mark", so it gets the
  // default 70.
  if (command.size() > 4 && IsDigit(command[4])) return LeadingDouble(command.substr(4));
  return kDefaultPassMark;
}

std::string MarkPrefix(std::string_view command) {
  const std::vector<std::string_view> words = SplitTokens(command.substr(0, kMarkCommandMax), " ");
  // "Mark80 Q1" gives prefix "Q1"; a one-word command gives an empty prefix, which CountAnswers
  // matches against every name.
  return words.size() > 1 ? std::string(words[1]) : std::string();
}

std::uint32_t ParseMaskText(std::string_view text) {
  text = text.substr(0, kMaskCharacters);
  std::uint32_t mask = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    // For "0101", n is 4: i=1 sets bit 2 and i=3 sets bit 0, giving 5. Any character other than
    // '0', letters included, sets its bit.
    if (text[i] != '0') mask |= 1u << (n - 1 - i);
  }
  return mask;
}

bool AnswrMng::Load(const std::filesystem::path& folder) {
  std::ifstream in((folder.empty() ? folder_ : folder) / std::string(kAnsListFile),
                   std::ios::binary);
  // A missing file returns before LoadText, so entries_ and loaded_ keep their old state.
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadText(text);
  return true;
}

void AnswrMng::LoadText(std::string_view text) {
  entries_.clear();
  // The table counts as loaded even when no line yields an entry.
  loaded_ = true;
  std::size_t start = 0;
  // Lines after the 3999th entry are ignored.
  while (start < text.size() && entries_.size() < kMaxAnswerEntries) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // A longer line is read in pieces, each a line of its own.
    std::string_view line = text.substr(start, std::min(end - start, kAnswerLinePiece));
    start += line.size();
    // A 600-byte line gives pieces of 255, 255 and 90 bytes; only when a piece ends at the newline
    // is the '\n' stepped over. A later piece is used only if it starts with a digit.
    if (start == end) ++start;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Lines not starting with a digit, such as headings, are skipped.
    if (line.empty() || !IsDigit(line[0])) continue;
    const std::vector<std::string_view> tokens = SplitTokens(line, "\t, ");
    // A line without name, answer or mask is passed over.
    if (tokens.size() < 4) continue;
    AnswerEntry e;
    e.page = LeadingInt(tokens[0]);
    e.name = CutText(tokens[1], kAnswerNameMax);
    e.answer = CutText(tokens[2], kAnswerTextMax);
    std::string mask;
    // Tokens from the fourth onward are joined, so a mask written as "1111 0000" reads as one
    // 8-character text.
    for (std::size_t t = 3; t < tokens.size(); ++t) mask += tokens[t];
    e.mask = ParseMaskText(mask);
    entries_.push_back(std::move(e));
  }
}

int AnswrMng::FindPage(int page) const {
  // Page 0 is never found.
  if (page == 0) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].page == page) return static_cast<int>(i);
    if (entries_[i].page > page) return -1;
  }
  return -1;
}

int AnswrMng::CheckAnswer(int page, std::string_view name, std::string_view typed) {
  int first = FindPage(page);
  if (first < 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(first);
       i < entries_.size() && entries_[i].page == page; ++i) {
    AnswerEntry& e = entries_[i];
    // Names must match exactly; the first entry with the name on the page decides.
    if (e.name != name) continue;
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    const bool numbers = BeginsWithNumber(typed) && BeginsWithNumber(e.answer);
    // The flag is overwritten on every check, so a later wrong answer clears an earlier right one.
    e.answered = typed == e.answer || (numbers && ParseSiValue(typed) == ParseSiValue(e.answer));
    return static_cast<int>(i);
  }
  return -1;
}

void AnswrMng::AnswerChanged(int page, std::string_view name, std::string_view typed) {
  const int index = CheckAnswer(page, name, typed);
  // On a page with a Mark button, the answer is only recorded; visibility changes through Score
  // and Evaluate.
  if (host_.HasMarkButton()) return;
  std::uint32_t mask = 0, status = 0;
  if (!PageMasks(page, mask, status)) return;
  // A name not on the page shows by the page's combined status and mask; a found entry shows by
  // its own mask.
  if (index < 0) {
    host_.ShowInstrumentsByMask(status, mask, true);
  } else {
    host_.ShowInstrumentsByMask(status, entries_[static_cast<std::size_t>(index)].mask, false);
  }
}

bool AnswrMng::IsCorrect(std::string_view name) const {
  // The search ends at the first entry of page 0, as the table's end does.
  for (const AnswerEntry& e : entries_) {
    if (e.page == 0) return false;
    if (e.name == name) return e.answered;
  }
  return false;
}

bool AnswrMng::CountAnswers(int page, int& count, int& correct, std::string_view prefix) const {
  count = correct = 0;
  const int first = FindPage(page);
  if (first < 0) return false;
  for (std::size_t i = static_cast<std::size_t>(first);
       i < entries_.size() && entries_[i].page == page; ++i) {
    // An empty prefix matches every name.
    if (entries_[i].name.compare(0, prefix.size(), prefix) != 0) continue;
    ++count;
    if (entries_[i].answered) ++correct;
  }
  return true;
}

double AnswrMng::Score(int page, std::string* caption, std::string_view command) {
  int count = 0, correct = 0;
  if (!CountAnswers(page, count, correct, MarkPrefix(command))) {
    if (caption) *caption = std::string(kNoScore) + std::string(kPoint);
    return 0;
  }
  // For example, 3 of 4 correct gives 75. A count of 0 scores 0 here, while Evaluate treats it as
  // 100, so a prefix matching nothing never fails a pass mark.
  const double score = count == 0 ? 0 : 100.0 * correct / count;
  if (caption) {
    *caption = FormatSiValue(score, kKindDiode, kScoreDigits) + " " + std::string(kPoint);
  }
  Evaluate(page, false);
  return score;
}

void AnswrMng::Evaluate(int page, bool keep) {
  std::uint32_t mask = kAllAllowed, status = kAllAllowed;
  const std::vector<std::string> marks = host_.MarkButtonCommands();
  for (const std::string& command : marks) {
    int count = 0, correct = 0;
    if (!CountAnswers(page, count, correct, MarkPrefix(command))) continue;
    const double score = count == 0 ? 100 : 100.0 * correct / count;
    // For example, 2 of 3 correct is 66.67, below a pass mark of 70, so this first failing Mark
    // hides by the page mask and no later Mark is checked.
    if (PassMark(command) > score) {
      PageMasks(page, mask, status);
      host_.ShowInstrumentsByMask(mask, mask, false);
      return;
    }
  }
  PageMasks(page, mask, status);
  // When every Mark passes, all are allowed; without Mark buttons, the page's status limits what
  // shows.
  host_.ShowInstrumentsByMask(marks.empty() ? status : kAllAllowed, mask, keep);
}

bool AnswrMng::PageMasks(int page, std::uint32_t& mask, std::uint32_t& status) const {
  // Both masks start as all ones, so a missing page leaves everything allowed. After the AND, a
  // bit survives only when every entry of the page has it.
  mask = status = kAllAllowed;
  const int first = FindPage(page);
  if (first < 0) return false;
  for (std::size_t i = static_cast<std::size_t>(first);
       i < entries_.size() && entries_[i].page == page; ++i) {
    mask &= entries_[i].mask;
    status &= entries_[i].Status();
  }
  return true;
}

}  // namespace zb
