#include "model/value_text_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "model/record_text.h"
#include "placing_fixture.h"

namespace zb {
namespace {

class ValueTextStepsTest : public test::PlacingTest {
 protected:
  int PartWithValue(PartKind kind, std::string_view value, int number = 1) {
    const int p = AddPartRecord(kind, 100 + 100 * model_->PartCount, 100, 0, 0, number);
    SetRecordText(m().Parts[p].value_text, value);
    return p;
  }
  std::string Value(int p) const { return std::string(RecordText(model_->Parts[p].value_text)); }
};

TEST_F(ValueTextStepsTest, ResistorStepsUpTwiceAndDownOnce) {
  const int r = PartWithValue(kKindResistor, "10k\t0 1k");
  ASSERT_TRUE(UpdateSourceText(m(), r, +1));
  EXPECT_EQ(Value(r), "11k\t1 1k");
  ASSERT_TRUE(UpdateSourceText(m(), r, +1));
  EXPECT_EQ(Value(r), "12k\t2 1k");
  ASSERT_TRUE(UpdateSourceText(m(), r, -1));
  EXPECT_EQ(Value(r), "11k\t1 1k");
}

TEST_F(ValueTextStepsTest, RestOfTheValuePartStaysBehindTheNewValue) {
  const int r = PartWithValue(kKindResistor, "4.7k 5\t3 100");
  ASSERT_TRUE(UpdateSourceText(m(), r, +1));
  EXPECT_EQ(Value(r), "4.8k 5\t4 100");
}

TEST_F(ValueTextStepsTest, StepFieldsAndStepControlTable) {
  struct Case {
    PartKind kind;
    const char* text;
    bool control;
    int count;
    double step;
    int mode;
  };
  const Case cases[] = {
      {kKindResistor, "10k\t0 1k", true, 0, 1000.0, 0},
      {kKindResistor, "10k\t-3 2m 7", true, -3, 0.002, 7},
      {kKindResistor, "10k\t0 0", false, 0, 0.0, 0},
      {kKindResistor, "10k\t5", false, 0, 0.0, 0},
      {kKindResistor, "10k", false, 0, 0.0, 0},
      {kKindResistor, "\t1 1k", false, 0, 0.0, 0},
      {kKindGenerator, "sin 0 0 1k 1 0 0 0\t0 100 1", true, 0, 100.0, 1},
      {kKindGenerator, "sin 0 0 1k 1 0 0 0\t0 100", false, 0, 100.0, 0},
      {kKindGenerator, "ext 0 -1 0 1 0 0 0\t0 0.5 1", false, 0, 0.5, 1},
      {kKindGenerator, "ext 0 -1 0 1 0 0 0\t0 0.5 0", true, 0, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HasStepControl(c.kind, c.text), c.control);
    const StepFields f = ParseStepFields(c.text);
    EXPECT_EQ(f.count, c.count);
    EXPECT_DOUBLE_EQ(f.step, c.step);
    EXPECT_EQ(f.mode, c.mode);
  }
}

TEST_F(ValueTextStepsTest, ZeroStepChangesNothing) {
  const int r = PartWithValue(kKindResistor, "10k\t0 0");
  EXPECT_FALSE(UpdateSourceText(m(), r, +1));
  EXPECT_EQ(Value(r), "10k\t0 0");
}

TEST_F(ValueTextStepsTest, RewriteThatWouldNotFitIsRefused) {
  // 79 bytes, the most the field holds: 9.99k stepped down stays as long,
  // stepped up to 10.09k it would need one byte more.
  const std::string tail = " " + std::string(67, 'x') + "\t1 100";
  const int r = PartWithValue(kKindResistor, "9.99k" + tail);
  ASSERT_EQ(Value(r).size(), 79u);
  ASSERT_TRUE(UpdateSourceText(m(), r, -1));
  EXPECT_EQ(Value(r), "9.89k " + std::string(67, 'x') + "\t0 100");
  SetRecordText(m().Parts[r].value_text, "9.99k" + tail);
  EXPECT_FALSE(UpdateSourceText(m(), r, +1));
  EXPECT_EQ(Value(r), "9.99k" + tail);
}

TEST_F(ValueTextStepsTest, GeneratorStepsItsFrequencyFromTheBaseLine) {
  const int g = PartWithValue(kKindGenerator, "sin 0 0 1k 1 0 0 0\t0 100 1");
  ASSERT_TRUE(UpdateSourceText(m(), g, +1));
  EXPECT_EQ(Value(g), "sin 0 0 1.1k 1 0 0 0\t1 100 1");
  EXPECT_EQ(host_.lines.Line(0, 0), "sin 0 0 1k 1 0 0 0");
  ASSERT_TRUE(UpdateSourceText(m(), g, +1));
  EXPECT_EQ(Value(g), "sin 0 0 1.2k 1 0 0 0\t2 100 1");
}

TEST_F(ValueTextStepsTest, GeneratorTableOfSteps) {
  struct Case {
    const char* name;
    int table;
    const char* base;  // generator 1's line of that word
    const char* before;
    int delta;
    const char* after;
  };
  const Case cases[] = {
      // Output step (mode 0): field 5 moves by count x step.
      {"ext steps its output", 6, "ext 0 -1 0 1 0 0 0", "ext 0 -1 0 1 0 0 0\t0 0.5 0", +1,
       "ext 0 -1 0 1.5 0 0 0\t1 0.5 0"},
      // Frequency below 1 uHz is held there; a negative one also takes the
      // step back from the count.
      {"frequency floor", 0, "sin 0 0 100 1 0 0 0", "sin 0 0 100 1 0 0 0\t0 150 1", -1,
       "sin 0 0 1u 1 0 0 0\t0 150 1"},
      // Times: rise 1m and fall 1m share the 1m step by value / (fall +
      // hold) = 1: both grow to 2m; the hold time 0 has no share and wraps.
      {"pulse times", 2, "pulse 0 1m 1m 1 0 0 0", "pulse 0 1m 1m 1 0 0 0\t0 1m 1", +1,
       "pulse 0 2m 2m 1 0 0 0\t1 1m 1"},
      // An unknown word takes generator 1's sine line and nothing else.
      {"unknown word", 0, "sin 0 0 2k 1 0 0 0", "square 1 2 3\t0 1 1", +1, "sin 0 0 2k 1 0 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model_ = std::make_unique<CircuitModel>(host_);
    host_.lines.ResetSourceDefs(-1, nullptr);
    ASSERT_TRUE(host_.lines.SetLine(c.table, 0, c.base));
    const int g = PartWithValue(kKindGenerator, c.before);
    EXPECT_TRUE(UpdateSourceText(m(), g, c.delta));
    EXPECT_EQ(Value(g), c.after);
  }
}

TEST_F(ValueTextStepsTest, ApplyOneClickStepsMovesByShareOrWraps) {
  struct Case {
    double value, step, count, total;
    double expected;
    bool wrapped;
  };
  const Case cases[] = {
      {1.0, 0.5, 2, 2.0, 1.5, false},  // share 0.25, two steps
      {2.5, 1.0, -3, 2.5, 0.5, true},  // share 1: 2.5 - 3 < 0, wraps to 2.5 - 2
      {1.0, 1.0, -5, 1.0, 1.0, true},  // share 1: wraps to 1 - 0
      {0.0, 1.0, 3, 1.0, 0.0, true},   // nothing to share
      {1.0, 1.0, 1, 0.0, 1.0, false},  // no total: no share, no division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.count);
    double v = c.value;
    EXPECT_EQ(ApplyOneClickSteps(v, c.step, c.count, c.total), c.wrapped);
    EXPECT_DOUBLE_EQ(v, c.expected);
  }
}

}  // namespace
}  // namespace zb
