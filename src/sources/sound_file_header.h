#pragma once
// The RIFF WAVE header of sound files: read when a generator plays a file,
// written when an oscilloscope's recording is finished.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sources/wave_format.h"

namespace zb {

struct SoundFileLayout {
  WaveFormat format;    // code = fmt chunk size; data count in bytes; scale 0
  long data_start = 0;  // file offset of the first sample byte
};

// Walks the chunks of an open file to "fmt " and "data", skipping any other
// chunk. Only what the player can play is accepted: "RIFF"/"WAVE", a fmt
// chunk of at least 16 bytes before the data, PCM, 1 or 2 channels, 8 or 16
// bits, block align = channels x bits / 8 and a rate above 0. A data chunk
// that claims more than the file holds is cut to whole frames of what is
// there. False for anything else or a header cut short.
bool ReadSoundFileHeader(std::FILE* file, SoundFileLayout& layout);

// The 44-byte header (fmt size 16) or, for format code 18, the 58-byte one
// with an empty extension and a "fact" chunk, for `data_bytes` of samples.
// An odd data length is followed by a pad byte that the RIFF length counts.
std::vector<std::uint8_t> SoundFileHeader(const WaveFormat& format, std::uint32_t data_bytes);

// Size of that header: 58 for format 18, else 44.
inline int SoundFileHeaderSize(std::int32_t code) { return code == 18 ? 58 : 44; }

}  // namespace zb
