// The files the analyser writes, read back by the filter designer's import:
// the text table on the dB scale and the binary form give the chosen
// channel's samples and the sweep they were taken on.
#include <gtest/gtest.h>

#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/frq_response_file.h"
#include "analyser/frq_response_text.h"
#include "partdlg/frq_response_import.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

struct Written {
  // Four points of two channels; the designer is asked for channel 3.
  std::vector<double> re1 = {1.0, 0.5, -0.25, 2.0};
  std::vector<double> im1 = {0.0, 0.5, 0.75, -1.0};
  std::vector<double> re3 = {0.1, -3.0, 7.5, 1e-3};
  std::vector<double> im3 = {0.2, 0.0, -2.5, 4e-3};

  FrqResponseData Data() {
    FrqResponseData d;
    d.PointCount = 4;
    d.Frequencies = {1e-6, 100.0, 1000.0, 1e11};
    d.StartHz = 100.0;
    d.EndHz = 1000.0;
    d.DigitalFilter = true;
    d.CircuitName = " f.zvm";
    d.Channels = {{1, re1, im1}, {3, re3, im3}};
    return d;
  }
};

ChannelChooser Third() {
  return [](ChannelList& list) {
    list[4] = 3;
    return 1;
  };
}

void ExpectChannelThree(const std::optional<ImportedCharacteristic>& got, double tolerance) {
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->point_count, 4);
  EXPECT_DOUBLE_EQ(got->start, 100.0);
  EXPECT_DOUBLE_EQ(got->end, 1000.0);
  EXPECT_EQ(got->log_sweep, 1);
  const Written w;
  for (int j = 0; j < 4; ++j) {
    const std::complex<double> expected(w.re3[j], w.im3[j]);
    const std::complex<double> read(got->re[j], got->im[j]);
    EXPECT_NEAR(std::abs(read - expected) / std::abs(expected), 0.0, tolerance) << j;
  }
}

TEST(FrqResponseRoundTripTest, TheDesignerReadsTheTextTable) {
  platform::MessageBoxRecorder boxes;
  Written w;
  std::istringstream in(FrqResponseText(w.Data()));
  // Seven digits in the table: magnitudes in dB and angles in degrees.
  ExpectChannelThree(ImportFrqResponseText(in, nullptr, Third()), 1e-6);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST(FrqResponseRoundTripTest, TheDesignerReadsTheBinaryForm) {
  platform::MessageBoxRecorder boxes;
  Written w;
  const std::vector<uint8_t> bytes = FrqResponseFile(w.Data());
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  ExpectChannelThree(ImportFrqResponseFile(in, nullptr, Third()), 0.0);
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zb
