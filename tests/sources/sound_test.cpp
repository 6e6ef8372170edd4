/*
 * Tests TSound's numbered input slots and its recording. WAV files and signal text files (pulse or
 * free form) are opened into slots, and samples are read by time, with the time wrapped into the
 * file's period and written back. Unplayable files are refused and leave the slot closed with no
 * name and no data. Recording goes through BeginWaveFile, PutSample and CloseFile, via a temporary
 * file in the user folder named with the process id, and ends in a WAV whose bytes match
 * MakeWav's. The last test checks WaveFormat's 44-byte record round trip.
 */
#include "sources/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/message_box_recorder.h"
#include "sound_fixture.h"
#include "sources/sound_file_header.h"

namespace zb {
namespace {

using test::Bytes;
using test::MakeWav;
using test::WavSpec;

// 16-bit stereo frames: left = i, right = -i.
Bytes RampFrames(int frames) {
  Bytes data;
  for (int i = 0; i < frames; ++i) {
    // -i cast to 16 bits is its two's complement, so the right channel reads back as -i.
    test::Put16(data, static_cast<std::uint16_t>(i));
    test::Put16(data, static_cast<std::uint16_t>(-i));
  }
  return data;
}

class SoundTest : public testing::Test {
 protected:
  test::TempFolder dir_;
  TSound sound_{dir_.path()};
};

TEST_F(SoundTest, StereoFileWrapsTheTimeIntoItsPeriodAndReadsTheFrame) {
  // 16000 bytes at 8000 Hz and 4 bytes a frame: 0.5 s.
  WavSpec spec;
  spec.channels = 2;
  spec.bits = 16;
  const std::string file = dir_.Write("ramp.wav", MakeWav(spec, RampFrames(4000)));
  ASSERT_TRUE(sound_.OpenSignalFile(file, 3));
  EXPECT_TRUE(sound_.IsSlotOpen(3));
  EXPECT_EQ(sound_.GetFileName(3), file);
  WaveFormat f;
  ASSERT_TRUE(sound_.GetFormat(f, 3, kSoundInput));
  EXPECT_EQ(f.code, 16);
  // 4000 frames x 4 bytes = 16000 data bytes.
  EXPECT_EQ(f.data_count, 16000);
  EXPECT_EQ(f.block_align, 4);
  // The engine's form counts slots from 1, so 4 is slot 3.
  EXPECT_EQ(sound_.SignalDataLength(4), 16000);

  double t = 0.75;
  // 0.75 s wraps by one 0.5 s period to 0.25 s, which is frame 0.25 x 8000 = 2000.
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(3, t, 1), 2000 / 32768.0);
  EXPECT_DOUBLE_EQ(t, 0.25);
  t = 0.75;
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(3, t, 2), -2000 / 32768.0);
  // Any channel but 2 reads the first; the engine's form counts generators from 1.
  t = 0.75;
  EXPECT_DOUBLE_EQ(sound_.SignalValue(4, 0, t), 2000 / 32768.0);
  // A whole number of periods is the period's start.
  t = 1.0;
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(3, t, 1), 0.0);
  EXPECT_EQ(t, 0.0);
  // The last frame, from the file's last block.
  t = 0.5 - 0.5 / 8000;
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(3, t, 2), -3999 / 32768.0);

  // After closing, the name is empty and any time reads 0.
  sound_.CloseFile(3, kSoundInput);
  EXPECT_FALSE(sound_.IsSlotOpen(3));
  EXPECT_EQ(sound_.GetFileName(3), "");
  t = 0.1;
  EXPECT_EQ(sound_.GetSignalValue(3, t, 1), 0.0);
}

TEST_F(SoundTest, EightBitSamplesAreCentredOn128) {
  const std::string file = dir_.Write("b.wav", MakeWav({}, Bytes{0, 64, 128, 255}));
  ASSERT_TRUE(sound_.OpenSignalFile(file, 0));
  // Each byte maps to (b - 128) / 128: 0 gives -1, 64 gives -0.5, 128 gives 0 and 255 gives
  // 127/128. Each time is taken mid-frame.
  const double expected[] = {-1.0, -0.5, 0.0, 127 / 128.0};
  for (int i = 0; i < 4; ++i) {
    double t = (i + 0.5) / 8000;
    EXPECT_DOUBLE_EQ(sound_.GetSignalValue(0, t, 1), expected[i]) << i;
  }
}

TEST_F(SoundTest, ChunksBetweenFmtAndDataAndTheLongFmtAreRead) {
  WavSpec listed;
  // A 3-byte LIST body is followed by one pad byte, which the reader must skip to find the data
  // chunk.
  listed.extra_chunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd: one pad byte
  WavSpec extended;
  extended.fmt_size = 18;
  extended.extra_chunk = {'f', 'a', 'c', 't', 4, 0, 0, 0, 2, 0, 0, 0};
  for (const WavSpec& spec : {listed, extended}) {
    const std::string file = dir_.Write("x.wav", MakeWav(spec, Bytes{200, 56}));
    ASSERT_TRUE(sound_.OpenSignalFile(file, 1));
    WaveFormat f;
    sound_.GetFormat(f, 1, kSoundInput);
    // The format code reports the fmt chunk's size, 16 or 18.
    EXPECT_EQ(f.code, static_cast<std::int32_t>(spec.fmt_size));
    EXPECT_EQ(f.data_count, 2);
    double t = 1.5 / 8000;
    // Time 1.5/8000 is frame 1, the byte 56.
    EXPECT_DOUBLE_EQ(sound_.GetSignalValue(1, t, 1), (56 - 128) / 128.0);
  }
}

TEST_F(SoundTest, UnplayableSoundFilesAreRefusedAndLeaveTheSlotClosed) {
  struct Case {
    const char* what;
    WavSpec spec;
    int cut = 0;  // bytes taken off the end of the image
  };
  // Builds a default spec with one field changed for each case.
  auto with = [](auto change) {
    WavSpec s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"not RIFF", with([](WavSpec& s) { s.riff = "RIFX"; })},
      {"not WAVE", with([](WavSpec& s) { s.wave = "AVI "; })},
      {"fmt shorter than 16", with([](WavSpec& s) { s.fmt_size = 14; })},
      {"three channels", with([](WavSpec& s) { s.channels = 3; })},
      {"12 bits", with([](WavSpec& s) { s.bits = 12; })},
      {"align not channels x bits / 8", with([](WavSpec& s) { s.align = 3; })},
      {"rate 0", with([](WavSpec& s) { s.rate = 0; })},
      {"not PCM", with([](WavSpec& s) { s.tag = 3; })},
      {"data before fmt", with([](WavSpec& s) { s.data_first = true; })},
      {"header cut short", WavSpec{}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good file is opened into slot 2 first, so each refusal is shown to close an already open
    // slot.
    ASSERT_TRUE(sound_.OpenSignalFile(dir_.Write("good.wav", MakeWav({}, Bytes{1, 2})), 2));
    Bytes image = MakeWav(c.spec, Bytes{1, 2});
    // The image is 44 header bytes plus 2 data bytes; cutting 16 leaves 30, less than a full
    // header.
    image.resize(image.size() - c.cut);
    EXPECT_FALSE(sound_.OpenSignalFile(dir_.Write("bad.wav", image), 2));
    EXPECT_FALSE(sound_.IsSlotOpen(2));
    EXPECT_EQ(sound_.GetFileName(2), "");
    WaveFormat f;
    sound_.GetFormat(f, 2, kSoundInput);
    EXPECT_EQ(f.data_count, 0);
  }
  EXPECT_FALSE(sound_.OpenSignalFile((dir_.path() / "missing.wav").string(), 2));
  // A slot number equal to kSoundInputSlots lies past the last slot and is refused.
  EXPECT_FALSE(sound_.OpenSignalFile("x.wav", kSoundInputSlots));
}

TEST_F(SoundTest, PulseFilePlaysItsBitsAndRepeats) {
  // The last line has no line end; LF alone ends the others.
  const std::string file =
      dir_.WriteText("p.TXT", ".Signal: Pulse\n.PulseWidth: 1m\r\n; a remark\n0: 01\n-: 0 1");
  ASSERT_TRUE(sound_.OpenSignalFile(file, 0));
  WaveFormat f;
  sound_.GetFormat(f, 0, kSoundInput);
  EXPECT_EQ(f.code, kWaveFormatPulseText);
  // The four bits are 0,1,0,1, one every 1m, so the rate is 1000; without .Output the scale stays
  // 0.
  EXPECT_EQ(f.data_count, 4);
  EXPECT_DOUBLE_EQ(f.rate, 1000.0);
  EXPECT_EQ(f.scale, 0.0);
  const double expected[] = {0, 1, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) {
    double t = (i + 0.5) * 1e-3;
    EXPECT_EQ(sound_.GetSignalValue(0, t, 1), expected[i]) << i;
  }
  // 4.5 ms lies past the 4 ms period and wraps to 0.5 ms.
  double t = 4.5e-3;
  sound_.GetSignalValue(0, t, 1);
  EXPECT_NEAR(t, 0.5e-3, 1e-15);
}

TEST_F(SoundTest, TwoChannelPulseFileAndItsOutputValue) {
  const std::string file = dir_.WriteText(
      "two.txt", ".signal: pulse\r\n.PULSEWIDTH 2m\r\n.Output: 2mA\r\n0: 1100\r\n1: 1010\r\n");
  ASSERT_TRUE(sound_.OpenSignalFile(file, 5));
  WaveFormat f;
  sound_.GetFormat(f, 5, kSoundInput);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.block_align, 2);
  EXPECT_EQ(f.data_count, 8);
  // A current output is stored as its value times kCurrentScaleMark.
  EXPECT_DOUBLE_EQ(f.scale, 2e-3 * kCurrentScaleMark);
  for (int i = 0; i < 4; ++i) {
    double t = (i + 0.5) * 2e-3;
    EXPECT_EQ(sound_.GetSignalValue(5, t, 1), i < 2 ? 1.0 : 0.0) << i;
    t = (i + 0.5) * 2e-3;
    EXPECT_EQ(sound_.GetSignalValue(5, t, 2), i % 2 == 0 ? 1.0 : 0.0) << i;
  }
}

TEST_F(SoundTest, FreeFormFilePlaysStraightLinesBetweenItsPoints) {
  const std::string file =
      dir_.WriteText("tri.txt", ".Signal: Free\n.Output: -3\n0=0,1=1\n2=0\n1.5=9\n");
  ASSERT_TRUE(sound_.OpenSignalFile(file, 0));
  WaveFormat f;
  sound_.GetFormat(f, 0, kSoundInput);
  EXPECT_EQ(f.code, kWaveFormatFreeText);
  // The points (0,0), (1,1) and (2,0) remain; 1.5=9 comes before the previous time of 2 and is
  // dropped.
  EXPECT_EQ(f.data_count, 3);  // the point that goes back in time is skipped
  EXPECT_DOUBLE_EQ(f.rate, 2.0);
  EXPECT_DOUBLE_EQ(f.scale, -3.0);
  // A triangle of period 2 s, read across the wrap in both directions: the
  // lookup finds the enclosing pair wherever the previous time was.
  const struct {
    double t, value, wrapped;
  } cases[] = {{0.5, 0.5, 0.5}, {1.5, 0.5, 1.5},    {1.99, 0.01, 1.99}, {2.5, 0.5, 0.5},
               {3.0, 1.0, 1.0}, {0.25, 0.25, 0.25}, {41.75, 0.25, 1.75}};
  for (const auto& c : cases) {
    double t = c.t;
    EXPECT_NEAR(sound_.GetSignalValue(0, t, 1), c.value, 1e-12) << c.t;
    EXPECT_NEAR(t, c.wrapped, 1e-12) << c.t;
  }
}

TEST_F(SoundTest, FreeFormFileStartingLaterRisesFromZero) {
  // Before the first point at 1m the value ramps from 0 at time 0: 0.5m reads half of 2.5. 1.5m
  // lies halfway down from 2.5 to 0 at 2m.
  const std::string file = dir_.WriteText("late.txt", ".Signal: Free\r\n1m=2.5,2m=0\r\n");
  ASSERT_TRUE(sound_.OpenSignalFile(file, 0));
  double t = 0.5e-3;
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(0, t, 1), 1.25);
  t = 1.5e-3;
  EXPECT_DOUBLE_EQ(sound_.GetSignalValue(0, t, 1), 1.25);
}

// Periods and bit times far below any analysis step: the time still comes
// back inside the period at once (a free-form period of 1e-300 was taken off
// one period at a time, some 1e280 rounds), and the sample index stays an
// index of the file.
TEST_F(SoundTest, TinyPeriodsWrapTheTimeAtOnce) {
  // The pulse period is four bits x 1e-300 = 4e-300.
  const struct {
    const char* what;
    std::string text;
    double period;
  } cases[] = {
      {"free form", ".Signal: Free\n0=0,1e-300=1\n", 1e-300},
      {"pulse", ".Signal: Pulse\n.PulseWidth: 1e-300\n0: 0101\n", 4e-300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(sound_.OpenSignalFile(dir_.WriteText("tiny.txt", c.text), 0));
    // 0.25 left 2.8e-17 over a period of 1e-300; 3747030.205... left
    // 4.7e-10, a frame index of 4.7e290.
    for (double start : {1e-3, 0.25, 3.0, 3747030.205016403}) {
      double t = start;
      const double v = sound_.GetSignalValue(0, t, 1);
      EXPECT_GE(t, 0.0);
      // Allows only rounding above the period: the wrapped time must land inside a single period.
      EXPECT_LT(t, c.period * (1 + 1e-12));
      EXPECT_TRUE(v >= 0.0 && v <= 1.0) << v;
    }
  }
}

TEST_F(SoundTest, SignalTextFilesWithoutAPlayableSignalAreRefused) {
  // "0: " plus 503 bits makes a line longer than the reader takes.
  const std::string long_line(503, '1');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no pulse width", ".Signal: Pulse\n0: 0101\n"},
      {"no .Signal", ".PulseWidth: 1m\n0: 0101\n"},
      {"no bits", ".Signal: Pulse\n.PulseWidth: 1m\n0: ab\n"},
      {"bit time 0", ".Signal: Pulse\n.PulseWidth: 0\n0: 0101\n"},
      {"line too long", ".Signal: Pulse\n.PulseWidth: 1m\n0: " + long_line + "\n"},
      {"free form with one point at 0", ".Signal: Free\n0=1\n"},
      {"free form without points", ".Signal: Free\n"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(sound_.OpenSignalFile(dir_.WriteText("s.txt", c.text), 0)) << c.what;
    EXPECT_FALSE(sound_.IsSlotOpen(0)) << c.what;
  }
}

TEST_F(SoundTest, RecordingStopsAtTheDataCountAndClipsSamples) {
  WaveFormat f;
  f.channels = 1;
  f.bits = 8;
  f.rate = 8000;
  f.block_align = 1;
  f.data_count = 8000;
  f.scale = 1.0;
  const auto path = dir_.path() / "rec.wav";
  ASSERT_TRUE(sound_.BeginWaveFile(path, 2, f));
  EXPECT_TRUE(sound_.IsRecording(2));
  EXPECT_TRUE(std::filesystem::exists(RecordingTempPath(dir_.path(), 2)));
  EXPECT_NE(RecordingTempPath(dir_.path(), 2).filename().string().find(std::to_string(getpid())),
            std::string::npos);
  // Clipped to 8 bits: 0 gives 128, 1 and 2 give 255, -1 gives 0, NaN gives 128, infinity gives
  // 255 and -0.5 gives 64.
  const double inputs[] = {
      0.0, 1.0, -1.0, 2.0, std::nan(""), std::numeric_limits<double>::infinity(), -0.5};
  const Bytes expected_head = {128, 255, 0, 255, 128, 255, 64};
  for (double x : inputs) EXPECT_GT(sound_.PutSample(2, x), 0);
  // PutSample returns the count written so far; once 8000 bytes are written the next call returns
  // -1.
  for (int i = 7; i < 8000; ++i) ASSERT_EQ(sound_.PutSample(2, 0.0), i + 1);
  EXPECT_EQ(sound_.PutSample(2, 0.0), -1);
  ASSERT_TRUE(sound_.CloseFile(2, kSoundOutput));
  EXPECT_FALSE(sound_.IsRecording(2));
  // Closing removes the temporary file from the user folder.
  EXPECT_FALSE(std::filesystem::exists(RecordingTempPath(dir_.path(), 2)));

  const Bytes file = dir_.Read("rec.wav");
  ASSERT_EQ(file.size(), 44u + 8000u);
  WavSpec spec;  // 8-bit mono 8000 Hz
  Bytes samples(file.begin() + 44, file.end());
  // The written file must match, byte for byte, the default 8-bit mono 8000 Hz image built from
  // the same samples.
  EXPECT_EQ(file, MakeWav(spec, samples));
  EXPECT_EQ(Bytes(samples.begin(), samples.begin() + 7), expected_head);
}

TEST_F(SoundTest, RecordedStereoSixteenBitFileReadsBackSampleForSample) {
  WaveFormat f;
  f.code = 18;
  f.channels = 2;
  f.bits = 16;
  f.rate = 11025;
  f.block_align = 4;
  f.data_count = 4 * 300;
  f.scale = 1.0 / 5.0;  // 5 V full scale
  const auto path = dir_.path() / "st.wav";
  ASSERT_TRUE(sound_.BeginWaveFile(path, 7, f));
  std::vector<std::pair<int, int>> written;
  for (int i = 0; i < 300; ++i) {
    const double left = 5.0 * std::sin(i * 0.05), right = -2.5 + i / 100.0;
    sound_.PutSample(7, left);
    sound_.PutSample(7, right);
    // Independent quantisation: volts / 5 V x 32768, toward zero, held to 16 bits.
    auto q = [](double v) {
      return std::clamp(static_cast<int>(std::trunc(v / 5.0 * 32768.0)), -32768, 32767);
    };
    written.emplace_back(q(left), q(right));
  }
  ASSERT_TRUE(sound_.CloseFile(7, kSoundOutput));
  // With code 18 the header takes 58 bytes, against 44 for the default record.
  EXPECT_EQ(dir_.Read("st.wav").size(), 58u + 1200u);

  ASSERT_TRUE(sound_.OpenSignalFile(path.string(), 0));
  WaveFormat in;
  sound_.GetFormat(in, 0, kSoundInput);
  EXPECT_EQ(in.code, 18);
  EXPECT_EQ(in.data_count, 1200);
  for (int i = 0; i < 300; ++i) {
    // A quarter into each frame keeps the time inside frame i.
    double t = (i + 0.25) / 11025.0;
    ASSERT_EQ(sound_.GetSignalValue(0, t, 1), written[i].first / 32768.0) << i;
    t = (i + 0.25) / 11025.0;
    ASSERT_EQ(sound_.GetSignalValue(0, t, 2), written[i].second / 32768.0) << i;
  }
}

TEST_F(SoundTest, AFinalFileThatCannotBeWrittenFailsAndKeepsNoTemporary) {
  WaveFormat f;
  // Starting succeeds although the target folder is missing; the failure shows only at CloseFile.
  ASSERT_TRUE(sound_.BeginWaveFile(dir_.path() / "no_such_folder" / "x.wav", 0, f));
  sound_.PutSample(0, 0.5);
  EXPECT_FALSE(sound_.CloseFile(0, kSoundOutput));
  // The failed close still removes its temporary file.
  EXPECT_FALSE(std::filesystem::exists(RecordingTempPath(dir_.path(), 0)));
  platform::MessageBoxRecorder boxes;
  ShowSoundWriteError(nullptr, "x.wav");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "サウンドファイル名 x.wav\nファイルへの書き込みができません！");
  EXPECT_EQ(boxes.boxes()[0].caption, "ファイル書き込み エラー情報");
  // Without a writable user folder nothing is started.
  TSound nowhere(dir_.path() / "missing");
  EXPECT_FALSE(nowhere.BeginWaveFile(dir_.path() / "y.wav", 0, f));
  EXPECT_EQ(nowhere.PutSample(0, 0.1), 0);
}

// A recorder destroyed without CloseFile must leave neither the temporary file nor z.wav behind.
TEST_F(SoundTest, AnUnfinishedRecordingLeavesNothingBehind) {
  {
    TSound recorder(dir_.path());
    ASSERT_TRUE(recorder.BeginWaveFile(dir_.path() / "z.wav", 1, WaveFormat{}));
    recorder.PutSample(1, 0.1);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST(WaveFormatTest, RecordIsFortyFourLittleEndianBytes) {
  WaveFormat f;
  f.code = 18;
  f.channels = 2;
  f.rate = 44100.0;
  f.block_align = 4;
  f.bits = 16;
  f.data_count = 352800;
  f.scale = 0.5;
  f.first_offset = 7;
  f.second_offset = -1;
  ByteWriter out;
  f.Write(out);
  ASSERT_EQ(out.size(), WaveFormat::kByteSize);
  EXPECT_EQ(out.out()[0], 18);
  EXPECT_EQ(out.out()[24], 0x20);  // 352800 = 0x00056220
  EXPECT_EQ(out.out()[25], 0x62);
  WaveFormat back = EmptyWaveFormat();
  ByteReader in(out.out());
  ASSERT_TRUE(WaveFormat::Read(in, back));
  EXPECT_EQ(back, f);
  // One byte short of the 44-byte record is refused.
  ByteReader short_in(std::span(out.out()).first(43));
  EXPECT_FALSE(WaveFormat::Read(short_in, back));
}

}  // namespace
}  // namespace zb
