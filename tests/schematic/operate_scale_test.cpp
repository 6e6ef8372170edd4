/*
 * Checks that OperateScaleFromText keeps typed factors between 0.5 and 10, keeps one decimal of
 * "1.234", and gives 0.5 for empty text or "3m".
 */
#include "schematic/operate_scale.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(OperateScale, TypedFactorsAreKeptWithinRange) {
  struct Case {
    const char* text;
    double scale;
  };
  for (const Case& c : {Case{"20", 10.0}, Case{"0.2", 0.5}, Case{"1.234", 1.2}, Case{"1.5", 1.5},
                        Case{"", 0.5}, Case{"3m", 0.5}}) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(OperateScaleFromText(c.text), c.scale);
  }
}

}  // namespace
}  // namespace zb
