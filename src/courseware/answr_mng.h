#pragma once
// The answer manager: the answer list read at set-up, each typed answer
// checked, the share of correct answers a Mark button shows, and the
// visibility masks of a page handed to the schematic window.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

inline constexpr std::string_view kAnsListFile = "AnsList.txt";
inline constexpr std::size_t kMaxAnswerEntries = 3999;
inline constexpr std::size_t kAnswerNameMax = 14;
inline constexpr std::size_t kAnswerTextMax = 29;
inline constexpr std::size_t kAnswerLinePiece = 255;
inline constexpr std::size_t kMaskCharacters = 32;
// A Mark command is read up to this many characters.
inline constexpr std::size_t kMarkCommandMax = 51;
inline constexpr double kDefaultPassMark = 70;
inline constexpr std::uint32_t kAllAllowed = 0xFFFFFFFFu;

// What the manager needs of the schematic window.
class AnswerHost {
 public:
  virtual ~AnswerHost() = default;
  // The commands of the page's Mark buttons in the window's child order.
  virtual std::vector<std::string> MarkButtonCommands() const { return {}; }
  bool HasMarkButton() const { return !MarkButtonCommands().empty(); }
  // Shows or hides the instruments and caption-class buttons.
  virtual void ShowInstrumentsByMask(std::uint32_t allowed, std::uint32_t mask, bool keep) = 0;
};

struct AnswerEntry {
  std::int32_t page = 0;
  std::string name;    // at most 14 bytes
  std::string answer;  // at most 29 bytes
  std::uint32_t mask = 0;
  // Answered correctly: kept apart from the mask, so that a mask of all
  // ones is not taken for an answer.
  bool answered = false;
  // The mask that applies while the question is open, all ones once answered.
  std::uint32_t Status() const { return answered ? kAllAllowed : mask; }
};

// The pass mark of a Mark command: the number right after "Mark", else 70;
// 0 for any other command.
double PassMark(std::string_view command);
// The second blank-separated word of a command (the Mark button's prefix).
std::string MarkPrefix(std::string_view command);
// A mask text: each character other than "0" sets a bit, the last being
// bit 0; the first 32 count.
std::uint32_t ParseMaskText(std::string_view text);

class AnswrMng {
 public:
  AnswrMng(AnswerHost& host, std::filesystem::path folder)
      : host_(host), folder_(std::move(folder)) {}
  virtual ~AnswrMng() = default;

  // Reads the answer list from `folder` (empty: the manager's own). An
  // unreadable file leaves the table as it was.
  bool Load(const std::filesystem::path& folder = {});
  // The list's text, as Load reads it.
  void LoadText(std::string_view text);
  bool HasTable() const { return loaded_; }
  const std::vector<AnswerEntry>& Entries() const { return entries_; }

  int CheckAnswer(int page, std::string_view name, std::string_view typed);
  void AnswerChanged(int page, std::string_view name, std::string_view typed);
  bool IsCorrect(std::string_view name) const;
  bool CountAnswers(int page, int& count, int& correct, std::string_view prefix) const;
  // The score of the Mark button `command`; `caption` (when given) gets
  // "<score> 点" or "-- 点".
  double Score(int page, std::string* caption, std::string_view command);
  void Evaluate(int page, bool keep);
  bool PageMasks(int page, std::uint32_t& mask, std::uint32_t& status) const;

 private:
  // The first entry of the page, or -1.
  int FindPage(int page) const;

  AnswerHost& host_;
  std::filesystem::path folder_;
  std::vector<AnswerEntry> entries_;
  bool loaded_ = false;
};

}  // namespace zb
