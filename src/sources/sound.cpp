/*
 * Manages input slots that play sound files or signal text files, and output slots that record
 * samples into sound files. An input is opened by file name. GetSignalValue then wraps each time
 * into the signal's period and reads a pulse bit, an interpolated point or a sound sample, with
 * sound files read through a cached 100-byte block. A recording starts with BeginWaveFile and
 * grows sample by sample through PutSample into a temporary file in the user folder. CloseFile
 * then writes the final file from it with a header in front, while DropRecording discards it.
 */
#include "sources/sound.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/word_stream.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "sources/sound_file_header.h"
#include "sources/source_messages.h"

namespace zb {

namespace {

// A signal text file larger than this is no signal description.
constexpr std::uintmax_t kSignalTextMaxBytes = 64u << 20;
constexpr int kCopyBlock = 512;

bool EndsWithTxt(std::string_view name) {
  return name.size() >= 4 && EqualsAsciiNoCase(name.substr(name.size() - 4), ".txt");
}

// Sample value scaled to the sample range; NaN records silence.
int QuantizedSample(double a, int bits) {
  // A NaN sample quantizes as 0 V.
  if (std::isnan(a)) a = 0.0;
  if (bits == 16) {
    // Example: 0.5 gives 16384, and 1.0 gives 32768, which is clamped to 32767.
    const double v = std::trunc(a * 32768.0);
    return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
  }
  // Any width other than 16 is written as unsigned 8-bit centred on 128. For example, 0 gives 128,
  // -1 gives 0, and 1 gives 256, which is clamped to 255.
  const double v = std::trunc(a * 128.0 + 128.0);
  return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

void ShowSoundWriteError(const void* owner, std::string_view file_name) {
  std::string text(source_text::kSoundFilePrefix);
  text += file_name;
  text += source_text::kCannotWrite;
  platform::MessageBox(owner, text, source_text::kFileWriteCaption);
}

std::filesystem::path RecordingTempPath(const std::filesystem::path& user_folder, int slot) {
  // Example: slot 3 gives "__zb3wav-<pid>.tmp" in the user folder.
  return user_folder /
         ("__zb" + std::to_string(slot) + "wav-" + std::to_string(::getpid()) + ".tmp");
}

TSound::TSound(std::filesystem::path user_folder) : user_folder_(std::move(user_folder)) {}

TSound::~TSound() {
  // An unfinished recording is abandoned; its samples are of no use to
  // anyone, so the temporary file goes with it.
  for (OutputSlot& s : outputs_) DropRecording(s);
}

void TSound::CloseInput(InputSlot& s) {
  s.file.reset();
  s.name.clear();
  s.format = EmptyWaveFormat();
  s.open = false;
  // -1 marks that no block is cached, so the next sound read loads one.
  s.block_number = -1;
  s.text = {};
}

void TSound::DropRecording(OutputSlot& s) {
  // Only an open temporary file is removed, and it is closed before removal.
  if (s.temp) {
    s.temp.reset();
    std::error_code ec;
    std::filesystem::remove(s.temp_path, ec);
  }
  s.final_path.clear();
  s.temp_path.clear();
  s.written = 0;
}

bool TSound::OpenSignalFile(std::string_view file_name, int slot) {
  if (!IsInput(slot)) return false;
  InputSlot& s = inputs_[slot];
  // Closing first means a failed open leaves nothing of an earlier file in the slot.
  CloseInput(s);
  // The name is set before opening because both readers take the path from s.name.
  s.name = std::string(file_name);
  const bool ok = EndsWithTxt(file_name) ? OpenTextFile(s) : OpenSoundFile(s);
  if (!ok) {
    CloseInput(s);
    return false;
  }
  s.open = true;
  s.block_number = -1;
  return true;
}

bool TSound::OpenSoundFile(InputSlot& s) {
  s.file.reset(std::fopen(s.name.c_str(), "rb"));
  // On any failure from here on the file stays open, and OpenSignalFile's CloseInput closes it.
  if (!s.file) return false;
  SoundFileLayout layout;
  if (!ReadSoundFileHeader(s.file.get(), layout)) return false;
  s.format = layout.format;
  s.data_start = layout.data_start;
  return true;
}

bool TSound::OpenTextFile(InputSlot& s) {
  std::error_code ec;
  const std::filesystem::path path(s.name);
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The size is checked before reading because the whole file is read into memory.
  if (ec || size > kSignalTextMaxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only a read error fails here, since reaching the end is expected.
  if (in.bad()) return false;
  if (!ParseSignalText(text, s.text)) return false;
  s.format = s.text.format;
  return true;
}

bool TSound::CloseFile(int slot, int flag) {
  // Any flag other than kSoundOutput closes an input. Closing a slot that does not exist counts as
  // success.
  if (flag != kSoundOutput) {
    if (IsInput(slot)) CloseInput(inputs_[slot]);
    return true;
  }
  if (!IsOutput(slot)) return true;
  OutputSlot& s = outputs_[slot];
  // An output that is not recording has nothing to write, so it succeeds.
  if (!s.temp) return true;
  const bool ok = FinishRecording(s);
  // The temporary file is removed whether or not the final file was written, so a recording that
  // failed to write is lost.
  DropRecording(s);
  return ok;
}

bool TSound::FinishRecording(OutputSlot& s) {
  std::FILE* temp = s.temp.get();
  // The samples are read back from the start of the temporary file, so buffered writes must reach
  // it first.
  if (std::fflush(temp) != 0 || std::fseek(temp, 0, SEEK_SET) != 0) return false;
  // The file is made beside its final name and put in place only when every
  // byte is on disk, so a failed write leaves an earlier file as it was.
  std::filesystem::path partial = s.final_path;
  partial += ".part";
  bool ok = true;
  {
    FilePtr out(std::fopen(partial.c_str(), "wb"));
    if (!out) return false;
    const auto written = static_cast<std::uint32_t>(s.written);
    const std::vector<std::uint8_t> header = SoundFileHeader(s.format, written);
    ok = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();
    std::array<std::uint8_t, kCopyBlock> buffer{};
    // Example: 1001 bytes are copied as 512 and then 489, followed by one pad byte.
    std::uint32_t left = written;
    while (ok && left > 0) {
      const std::size_t n = std::min<std::uint32_t>(left, kCopyBlock);
      ok = std::fread(buffer.data(), 1, n, temp) == n &&
           std::fwrite(buffer.data(), 1, n, out.get()) == n;
      left -= static_cast<std::uint32_t>(n);
    }
    if (ok && (written & 1)) ok = std::fputc(0, out.get()) != EOF;
    // fsync puts the bytes on disk before the rename makes the file visible under its final name.
    ok = ok && std::fflush(out.get()) == 0 && ::fsync(::fileno(out.get())) == 0;
    // release hands the file to fclose so the FilePtr does not close it a second time. A failing
    // close also fails the write.
    ok = std::fclose(out.release()) == 0 && ok;
  }
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(partial, s.final_path, ec);
    ok = !ec;
  }
  // The partial file is removed on any failure after it was made.
  if (!ok) std::filesystem::remove(partial, ec);
  return ok;
}

bool TSound::BeginWaveFile(const std::filesystem::path& path, int slot, const WaveFormat& format) {
  if (!IsOutput(slot)) return false;
  OutputSlot& s = outputs_[slot];
  // Any recording already in the slot is discarded and its temporary file removed.
  DropRecording(s);
  s.final_path = path;
  s.format = format;
  s.temp_path = RecordingTempPath(user_folder_, slot);
  // The "w+b" mode lets the same file be read back when the recording is finished.
  s.temp.reset(std::fopen(s.temp_path.c_str(), "w+b"));
  if (!s.temp) {
    s.final_path.clear();
    s.temp_path.clear();
    return false;
  }
  s.written = 0;
  return true;
}

int TSound::PutSample(int slot, double value) {
  if (!IsOutput(slot) || !outputs_[slot].temp) return 0;
  OutputSlot& s = outputs_[slot];
  if (s.written >= s.format.data_count) return -1;
  // The volts are multiplied by the scale before quantizing, so a scale of 0 records silence.
  const int sample = QuantizedSample(s.format.scale * value, s.format.bits);
  std::FILE* f = s.temp.get();
  if (s.format.bits == 16) {
    WriteWord(sample, f);
    // WriteWord's failure is read from the stream's error flag.
    if (std::ferror(f)) return 0;
    s.written += 2;
  } else {
    if (std::fputc(sample, f) == EOF) return 0;
    s.written += 1;
  }
  // After a sample has been written the count is above 0, so a return of 0 can only mean an error.
  return s.written;
}

bool TSound::GetFormat(WaveFormat& out, int slot, int flag) const {
  if (flag != kSoundOutput) {
    if (!IsInput(slot)) return false;
    out = inputs_[slot].format;
    return true;
  }
  if (!IsOutput(slot)) return false;
  out = outputs_[slot].format;
  return true;
}

std::string TSound::GetFileName(int slot, int flag) const {
  if (flag != kSoundOutput) return IsInput(slot) ? inputs_[slot].name : std::string();
  return IsOutput(slot) ? outputs_[slot].final_path.string() : std::string();
}

bool TSound::IsSlotOpen(int slot) const { return IsInput(slot) && inputs_[slot].open; }

bool TSound::IsRecording(int slot) const {
  return IsOutput(slot) && outputs_[slot].temp != nullptr;
}

std::int32_t TSound::SignalDataLength(int generator) const {
  // Generators are numbered from 1 and slots from 0.
  const int slot = generator - 1;
  return IsSlotOpen(slot) ? inputs_[slot].format.data_count : 0;
}

double TSound::GetSignalValue(int slot, double& time, int channel) {
  if (!IsSlotOpen(slot)) return 0.0;
  InputSlot& s = inputs_[slot];
  if (s.format.data_count <= 0) return 0.0;
  // A non-finite time is reset to 0, and the caller sees the change through the reference.
  if (!std::isfinite(time)) time = 0.0;
  if (s.format.code == kWaveFormatFreeText) return FreeFormValue(s, time);
  return SampleValue(s, time, channel);
}

double TSound::SampleValue(InputSlot& s, double& time, int channel) {
  const WaveFormat& f = s.format;
  const double rate = f.rate;
  // For pulse text files data_count is frames × channels and block_align is channels. The same
  // division therefore gives the frame count as it does for sound files.
  const long frames = f.data_count / f.block_align;
  if (!(rate > 0.0) || frames <= 0) return 0.0;
  // The period is frames / rate seconds. Example: 16000 bytes of mono 8-bit sound at 8000 Hz give
  // 2 s, and a time of 5.3 s wraps to 1.3 s (5.3 / 2 = 2.65, floor 2).
  const double period = f.data_count / (f.block_align * rate);
  // The 1e-12 lets a time that rounding leaves just short of a whole number of periods count as
  // that whole number.
  double t = time - period * std::floor(time / period + 1e-12);
  // A period far below the time's own precision leaves more than a period
  // over; the exact remainder is in the period.
  if (!(t < period)) t = std::fmod(t, period);
  // Just below a whole period the rounding guard above leaves a sliver
  // below 0; that is the period's start.
  if (std::fabs(t) < 1e-14 || t < 0.0) t = 0.0;
  time = t;
  // The frame is compared while still a double: no long holds every
  // position a file's rate can give.
  const double position = std::floor(t / (1.0 / rate) + 1e-12);
  const long index = !(position > 0.0)                             ? 0
                     : position >= static_cast<double>(frames - 1) ? frames - 1
                                                                   : static_cast<long>(position);
  const bool second = channel == 2 && f.channels == 2;

  if (f.code == kWaveFormatPulseText) {
    // Pulse bits are interleaved, so a frame's second-channel bit follows its first.
    const std::size_t at = static_cast<std::size_t>(index) * f.channels + (second ? 1 : 0);
    return at < s.text.bits.size() ? s.text.bits[at] : 0.0;
  }

  // The second channel's sample follows the first within the frame, bits / 8 bytes further on.
  const long offset = f.block_align * index + (second ? f.bits / 8 : 0);
  // Example: stereo 16-bit (align 4), frame 30 and channel 2 give offset 122, which is block 1,
  // byte 22.
  const long block = offset / kSoundBlockSize;
  if (block != s.block_number) {
    // Zeroing first means bytes past the file's end, or after a failed seek, read as zeros.
    s.block.fill(0);
    s.block_number = block;
    if (std::fseek(s.file.get(), s.data_start + block * kSoundBlockSize, SEEK_SET) == 0) {
      // A block cut short by the end of the file is silent past it.
      (void)std::fread(s.block.data(), 1, s.block.size(), s.file.get());
    }
  }
  const long within = offset % kSoundBlockSize;
  if (f.bits == 16) {
    // A 16-bit sample is two bytes, little-endian and signed. Sample offsets and the block size
    // are both even, so both bytes lie in one block.
    const auto raw = static_cast<std::uint16_t>(s.block[within] | s.block[within + 1] << 8);
    return static_cast<std::int16_t>(raw) / 32768.0;
  }
  // 8-bit samples are unsigned, with 128 as zero.
  return (s.block[within] - 128) / 128.0;
}

double TSound::FreeFormValue(InputSlot& s, double& time) {
  const std::vector<SignalPoint>& p = s.text.points;
  // Point times increase strictly from 0, so the last point's time is the period.
  const double period = p.back().time;
  double t = time;
  // The exact remainder: taking whole periods off one at a time never ends
  // for a period far below the time.
  if (t >= period) t = std::fmod(t, period);
  // Negative times play from the start.
  if (t < 0.0) t = 0.0;
  time = t;
  // The pair that encloses t: the last point at or before it and the next.
  auto later = std::upper_bound(p.begin(), p.end(), t,
                                [](double v, const SignalPoint& q) { return v < q.time; });
  if (later == p.begin()) return p.front().value;
  if (later == p.end()) return p.back().value;
  const SignalPoint& a = *(later - 1);
  const SignalPoint& b = *later;
  // Interpolates along a straight line. Example: with points (0, 0), (2, 1) and (4, 0), t = 3
  // gives 1 + 0.5 × (0 − 1) = 0.5.
  return a.value + (t - a.time) / (b.time - a.time) * (b.value - a.value);
}

}  // namespace zb
