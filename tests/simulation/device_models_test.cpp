/*
 * Checks the dispatch table that registers every element routine. Each device name prefix must
 * resolve to its stamp routine, and a device line that gives only its first node must leave the
 * bench's whole matrix and right-hand side untouched.
 */
#include "simulation/device_models.h"

#include <gtest/gtest.h>

#include <string>

#include "device_test_rig.h"
#include "simulation/bjt_model.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/element_table.h"
#include "simulation/fet_model.h"
#include "simulation/flip_flops.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/opamp_model.h"
#include "simulation/transformer_model.h"

namespace zb {
namespace {

using test::DeviceDispatch;
using test::StampBench;

// The prefix can be one letter or two, so names sharing a first letter can still reach different
// routines: "fjn31" and "fmp41" both reach StampFet, while "md1", "ml1" and "mv1" reach
// StampMathPart and "mf1" reaches the filter.
TEST(DeviceModels, EveryDeviceLetterFindsItsRoutine) {
  const struct {
    const char* name;
    ElementRoutine routine;
  } cases[] = {
      {"aa1", &StampOpAmp},         {"bb1", &StampOpAmp},    {"dd1", &StampDiode},
      {"dz1", &StampDiode},         {"dh1", &StampDiode},    {"fjn31", &StampFet},
      {"fmp41", &StampFet},         {"qn1", &StampBjt},      {"qp1", &StampBjt},
      {"t31", &StampTransformer},   {"ma1", &StampAndGate},  {"mo1", &StampOrGate},
      {"mn1", &StampNotGate},       {"mx1", &StampXorGate},  {"mt1", &StampFlipFlop},
      {"md1", &StampMathPart},      {"ml1", &StampMathPart}, {"mv1", &StampMathPart},
      {"mf1", &StampDigitalFilter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ElementRecord e;
    e.SetName(c.name);
    // Find takes the whole record and the result is compared as a function pointer, so a name with
    // no routine yields null and fails here.
    EXPECT_EQ(DeviceDispatch().Find(e), c.routine);
  }
}

TEST(DeviceModels, LineWithMissingNodesStampsNothing) {
  // -2 (no node) where a terminal belongs must never be used as an index.
  const char* names[] = {"dd1", "qn1", "fmn31", "fmn41", "bb1", "t11",
                         "t31", "md1", "mv1",   "mi1",   "ml1", "mf1"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    StampBench b;
    // Only the first terminal is set; param 0 and value 1.0 give each routine a model index and
    // value to read.
    const int k = b.Add(name, {1}, 0, 1.0);
    // A transient step of 1e-3 at the second iteration, with branch row 10, keeps any extra
    // unknown inside the 16-row matrix.
    b.Stamp(k, 1, 1e-3, 10);
    // Every row is scanned, including ground row 0 and branch row 10.
    for (int r = 0; r < StampBench::kSize; ++r) {
      EXPECT_EQ(b.Rhs(r), 0.0);
      for (int c = 0; c < StampBench::kSize; ++c) EXPECT_EQ(b.G(r, c), 0.0);
    }
  }
}

}  // namespace
}  // namespace zb
