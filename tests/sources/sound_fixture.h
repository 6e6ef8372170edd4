/*
 * Helpers that build WAV file images byte by byte and a temporary folder for each test to write
 * and read them in. MakeWav assembles a fmt chunk and a data chunk inside a RIFF body, and
 * WavSpec's fields let a test spoil the header: the ids, the fmt size, the format tag, the
 * alignment, the chunk order, or an extra chunk. TempFolder names its folder from the process id,
 * the test suite and the test, empties it on construction and removes it on destruction. Files
 * written through it are returned as path strings for the code under test.
 */
#pragma once
// Sound and signal files written from bytes into a folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zb::test {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, so values are little-endian; bits above 16 are dropped by the casts.
inline void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half then high half, so the four bytes are little-endian as well.
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutId(Bytes& b, std::string_view id) { b.insert(b.end(), id.begin(), id.end()); }

struct WavSpec {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 8;
  int align = -1;  // -1: channels x bits / 8
  std::uint32_t fmt_size = 16;
  std::string_view riff = "RIFF";
  std::string_view wave = "WAVE";
  Bytes extra_chunk;  // a whole chunk put between fmt and data
  bool data_first = false;
};

// A WAV file image with `data` as its samples.
inline Bytes MakeWav(const WavSpec& s, const Bytes& data) {
  // By default the alignment is derived; for 2 channels of 16 bits it is 2 x 16 / 8 = 4 bytes a
  // frame.
  const std::uint16_t align =
      static_cast<std::uint16_t>(s.align >= 0 ? s.align : s.channels * s.bits / 8);
  Bytes fmt;
  PutId(fmt, "fmt ");
  Put32(fmt, s.fmt_size);
  Put16(fmt, s.tag);
  Put16(fmt, s.channels);
  Put32(fmt, s.rate);
  // The byte rate is rate times alignment, for example 8000 x 4 = 32000.
  Put32(fmt, s.rate * align);
  Put16(fmt, align);
  Put16(fmt, s.bits);
  // An fmt_size above 16 is padded with zero bytes (18 adds two). A size below 16 is only
  // declared: the 16 bytes of fields are still written.
  for (std::uint32_t i = 16; i < s.fmt_size; ++i) fmt.push_back(0);
  Bytes chunk;
  PutId(chunk, "data");
  Put32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), data.begin(), data.end());

  Bytes body;
  PutId(body, s.wave);
  // data_first swaps the two chunks; extra_chunk always sits between whichever chunk comes first
  // and the other.
  const Bytes& first = s.data_first ? chunk : fmt;
  const Bytes& last = s.data_first ? fmt : chunk;
  body.insert(body.end(), first.begin(), first.end());
  body.insert(body.end(), s.extra_chunk.begin(), s.extra_chunk.end());
  body.insert(body.end(), last.begin(), last.end());
  Bytes out;
  PutId(out, s.riff);
  // The RIFF size counts the whole body, including the WAVE id, but not the RIFF id or the size
  // field itself.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

class TempFolder {
 public:
  TempFolder() {
    // Needs a running test, since the folder name is taken from the current test's info.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        std::filesystem::temp_directory_path() / ("zb_sources_" + std::to_string(::getpid()) + "_" +
                                                  info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

  std::string Write(const std::string& name, const Bytes& bytes) const {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return (path_ / name).string();
  }
  std::string WriteText(const std::string& name, std::string_view text) const {
    return Write(name, Bytes(text.begin(), text.end()));
  }
  // Reads the whole file as raw bytes; a missing file gives an empty vector.
  Bytes Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zb::test
