/*
 * Reads and writes the RIFF WAVE header of PCM sound files. ReadSoundFileHeader walks the chunks
 * from byte 12, takes the format from "fmt " and stops at "data". It hands back the format and the
 * offset where the samples begin. SoundFileHeader builds the header bytes that FinishRecording
 * writes in front of recorded samples.
 */
#include "sources/sound_file_header.h"

#include <array>
#include <cstring>

#include "common/byte_stream.h"

namespace zb {

namespace {

constexpr std::uint16_t kPcmTag = 1;

bool ReadExact(std::FILE* file, void* out, std::size_t n) {
  return std::fread(out, 1, n, file) == n;
}

// Little-endian, as RIFF stores its numbers.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The read position is restored afterwards. Returns -1 when the end cannot be sought.
long FileSize(std::FILE* file) {
  const long here = std::ftell(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return size;
}

}  // namespace

bool ReadSoundFileHeader(std::FILE* file, SoundFileLayout& layout) {
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
  const long file_size = FileSize(file);
  std::array<std::uint8_t, 12> riff{};
  if (file_size < 12 || !ReadExact(file, riff.data(), riff.size())) return false;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return false;
  }

  WaveFormat f = EmptyWaveFormat();
  bool have_fmt = false;
  long pos = 12;
  // Each chunk starts with a 4-byte tag and a 4-byte little-endian body size. When no whole chunk
  // head is left, the walk ends and the read fails.
  while (pos + 8 <= file_size) {
    std::array<std::uint8_t, 8> head{};
    if (std::fseek(file, pos, SEEK_SET) != 0 || !ReadExact(file, head.data(), head.size())) {
      return false;
    }
    const std::uint32_t size = Le32(head.data() + 4);
    const long body = pos + 8;
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<std::uint8_t, 16> fmt{};
      // Only the first 16 bytes are read; a longer fmt body is passed over by the chunk step.
      if (size < fmt.size() || !ReadExact(file, fmt.data(), fmt.size())) return false;
      const std::uint16_t tag = Le16(fmt.data());
      const std::uint16_t channels = Le16(fmt.data() + 2);
      const std::uint32_t rate = Le32(fmt.data() + 4);
      const std::uint16_t align = Le16(fmt.data() + 12);
      // The byte rate at offset 8 is not read.
      const std::uint16_t bits = Le16(fmt.data() + 14);
      if (tag != kPcmTag || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
          align != channels * bits / 8 || rate == 0 || size > 0x7FFFFFFF) {
        return false;
      }
      // The fmt chunk size is kept in code, so a value of 18 later selects the extended header.
      f.code = static_cast<std::int32_t>(size);
      f.channels = channels;
      f.rate = static_cast<double>(rate);
      f.block_align = align;
      f.bits = bits;
      have_fmt = true;
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      // A data chunk that comes before any fmt chunk fails the read.
      if (!have_fmt) return false;
      // A file cut short plays what it holds, in whole frames.
      const long held = file_size - body;
      long count = size < static_cast<std::uint32_t>(held) ? static_cast<long>(size) : held;
      if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
      // Example: a block align of 4 and 1003 bytes held give 1000.
      count -= count % f.block_align;
      f.data_count = static_cast<std::int32_t>(count);
      f.scale = 0.0;
      f.first_offset = -1;
      f.second_offset = -1;
      layout.format = f;
      layout.data_start = body;
      return true;
    }
    // Chunks are padded to an even length.
    pos = body + static_cast<long>(size) + static_cast<long>(size & 1);
  }
  return false;
}

std::vector<std::uint8_t> SoundFileHeader(const WaveFormat& format, std::uint32_t data_bytes) {
  const bool extended = format.code == 18;
  const std::uint32_t pad = data_bytes & 1;
  const std::uint32_t align = format.block_align > 0 ? format.block_align : 1;
  // A rate outside the 32-bit range is written as 0.
  const std::uint32_t rate =
      format.rate > 0.0 && format.rate < 4294967296.0 ? static_cast<std::uint32_t>(format.rate) : 0;
  ByteWriter out;
  out.Bytes("RIFF", 4);
  // 36 counts "WAVE", the fmt chunk head, its 16-byte body and the data chunk head. The extended
  // form adds 2 body bytes and the 12-byte fact chunk, giving 50. Example: 1001 data bytes give
  // 1001 + 1 + 36 = 1038.
  out.U32(data_bytes + pad + (extended ? 50 : 36));
  out.Bytes("WAVEfmt ", 8);
  out.U32(extended ? 18 : 16);
  out.U16(kPcmTag);
  out.U16(static_cast<std::uint16_t>(format.channels));
  out.U32(rate);
  out.U32(rate * align);
  out.U16(static_cast<std::uint16_t>(align));
  out.U16(static_cast<std::uint16_t>(format.bits));
  if (extended) {
    out.U16(0);
    out.Bytes("fact", 4);
    out.U32(4);
    // The fact chunk holds the frame count.
    out.U32(data_bytes / align);
  }
  out.Bytes("data", 4);
  out.U32(data_bytes);
  return std::move(out.out());
}

}  // namespace zb
