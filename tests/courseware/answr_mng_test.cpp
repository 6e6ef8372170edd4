#include "courseware/answr_mng.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zb {
namespace {

class RecordingHost : public AnswerHost {
 public:
  std::vector<std::string> MarkButtonCommands() const override { return marks; }
  void ShowInstrumentsByMask(std::uint32_t allowed, std::uint32_t mask, bool keep) override {
    shown.emplace_back(allowed, mask, keep);
  }
  std::vector<std::string> marks;
  std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> shown;
};

constexpr std::string_view kList =
    "# comment\r\n"
    "3\tQ1\t1.5k\t11\r\n"
    "3,Q2,abc,1 0 1\r\n"
    "3 QX 7\r\n"  // no mask: skipped, the rest still read
    "4 P1 10 "
    "11111111111111111111111111111111\r\n"
    "5 Name_longer_than_14 answer_longer_than_twenty_nine_chars 1\n";

TEST(AnswrMng, ListReadsPastMalformedLines) {
  RecordingHost host;
  AnswrMng m(host, {});
  m.LoadText(kList);
  ASSERT_EQ(m.Entries().size(), 4u);
  EXPECT_EQ(m.Entries()[0].mask, 3u);
  EXPECT_EQ(m.Entries()[1].mask, 5u);  // "101": tokens joined
  EXPECT_EQ(m.Entries()[2].mask, 0xFFFFFFFFu);
  // A mask of 32 ones is not an answer.
  EXPECT_FALSE(m.IsCorrect("P1"));
  EXPECT_EQ(m.Entries()[3].name, "Name_longer_th");
  EXPECT_EQ(m.Entries()[3].answer.size(), kAnswerTextMax);
}

TEST(AnswrMng, AnswersCompareAsTextOrAsNumbers) {
  struct Case {
    const char* name;
    const char* typed;
    bool correct;
  };
  const Case cases[] = {
      {"Q1", "1500", true},
      {"Q1", "   1500", true},
      {"Q1", "1.5k", true},
      {"Q1", "1.6k", false},
      {"Q2", "abc", true},
      // Neither is a number: no longer both 0 and equal.
      {"Q2", "xyz", false},
      {"Q1", "zz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.typed);
    RecordingHost host;
    AnswrMng m(host, {});
    m.LoadText(kList);
    EXPECT_GE(m.CheckAnswer(3, c.name, c.typed), 0);
    EXPECT_EQ(m.IsCorrect(c.name), c.correct);
  }
  RecordingHost host;
  AnswrMng m(host, {});
  EXPECT_EQ(m.CheckAnswer(3, "Q1", "1500"), -1);  // no table
  m.LoadText(kList);
  EXPECT_EQ(m.CheckAnswer(0, "Q1", "1500"), -1);
  EXPECT_EQ(m.CheckAnswer(4, "Q1", "1500"), -1);
}

TEST(AnswrMng, PassMarksPrefixesAndScores) {
  // A button is a Mark button in any letter case, and so is its pass mark.
  const struct {
    const char* command;
    double pass_mark;
  } marks[] = {
      {"Mark80 Q1", 80},    {"mark80 Q1", 80},  {"MARK80 Q1", 80},
      {"mArK12.5 Q", 12.5}, {"Mark 80 Q1", 70}, {"MARK", 70},
      {"Mark", 70},         {"Load x", 0},      {"Marx80", 0},
  };
  for (const auto& c : marks) {
    EXPECT_EQ(PassMark(c.command), c.pass_mark) << c.command;
  }
  EXPECT_EQ(MarkPrefix("Mark 80 Q1"), "80");
  EXPECT_EQ(ParseMaskText("0101"), 5u);

  RecordingHost host;
  AnswrMng m(host, {});
  m.LoadText(kList);
  m.CheckAnswer(3, "Q1", "1.5k");
  std::string caption;
  EXPECT_DOUBLE_EQ(m.Score(3, &caption, "Mark50 Q"), 50);
  EXPECT_EQ(caption.substr(caption.size() - 3), " \x93\x5f");
  // A prefix matching nothing: Score 0, but Evaluate counts it as 100.
  EXPECT_DOUBLE_EQ(m.Score(3, &caption, "Mark100 Z"), 0);
  host.marks = {"Mark100 Z"};
  host.shown.clear();
  m.Evaluate(3, true);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(std::get<0>(host.shown[0]), kAllAllowed);
  // A failing Mark button shows only the page's mask, whatever the case of
  // its command: 50 % is short of 80.
  for (const char* command : {"Mark100 Q", "mark80 Q", "MARK80 Q"}) {
    SCOPED_TRACE(command);
    host.marks = {command};
    host.shown.clear();
    m.Evaluate(3, true);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], std::make_tuple(1u, 1u, false));
  }
  // A page without entries.
  EXPECT_DOUBLE_EQ(m.Score(9, &caption, "Mark Q"), 0);
  EXPECT_EQ(caption, "-- \x93\x5f");
}

TEST(AnswrMng, AnswerChangedAppliesThePageMasks) {
  RecordingHost host;
  AnswrMng m(host, {});
  m.LoadText(kList);
  m.AnswerChanged(3, "Q1", "1500");
  // Q1 answered: its status is all ones; Q2 still restricts to 101.
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], std::make_tuple(5u, 3u, false));
  m.AnswerChanged(3, "nobody", "1");
  EXPECT_EQ(host.shown[1], std::make_tuple(5u, 1u, true));
  // A page with a Mark button leaves the masks to the button.
  host.marks = {"Mark Q"};
  m.AnswerChanged(3, "Q2", "abc");
  EXPECT_EQ(host.shown.size(), 2u);
  EXPECT_TRUE(m.IsCorrect("Q2"));
}

}  // namespace
}  // namespace zb
