#include "courseware/graph_part.h"

#include <gtest/gtest.h>

#include "model/fake_model_host.h"
#include "model/part_kind.h"

namespace zb {
namespace {

TEST(GraphPart, PicksTheFirstPartWithGraphDataAndFindsItAgain) {
  test::FakeModelHost host;
  CircuitModel model{host};
  const auto add = [&model](std::int32_t kind, int number) {
    PartRecord& p = model.Parts[model.PartCount++];
    p = {};
    p.kind = kind;
    p.SetDesignatorNumber(number);
  };
  // Without a part of a graph family the box stays empty.
  add(kKindResistor, 1);
  const auto has_data = [](std::int32_t kind) { return kind != 30; };
  EXPECT_EQ(PickGraphPart(model, has_data), -1);
  add(30, 1);  // an op-amp, but without graph data here
  add(36, 2);  // a transistor
  add(34, 1);  // a diode
  EXPECT_EQ(PickGraphPart(model, has_data), 2);
  EXPECT_EQ(FindGraphPart(model, 36, 2), 2);
  // Deleted: gone after the rebuild.
  model.Parts[2] = model.Parts[3];
  --model.PartCount;
  EXPECT_EQ(FindGraphPart(model, 36, 2), -1);
  EXPECT_EQ(GraphCategoryOf(52), "Fet");
  EXPECT_EQ(GraphCategoryOf(kKindResistor), "");
}

}  // namespace
}  // namespace zb
