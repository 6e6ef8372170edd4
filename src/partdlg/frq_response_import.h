#pragma once
// Import of a target characteristic from the frequency analyser's response
// files: the text form (by the ".txt" extension) and the binary forms with
// the first word 4527 or the older 3230. Every refusal is reported to the
// user here, with the owner given, and hands back nothing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

namespace zb {

// Samples kept per array.
inline constexpr std::int32_t kImportMaxPoints = 4098;
// Channels a file can offer; further ones are ignored.
inline constexpr int kImportChannels = 4;
inline constexpr int kBinaryMagic = 4527;
inline constexpr int kOldBinaryMagic = 3230;

// Entries 0..3: the channel numbers the file holds (0 for none); entry 4:
// the channel chosen.
using ChannelList = std::array<std::int32_t, kImportChannels + 1>;

// Asked when the file holds two or more channels: puts the chosen channel
// into entry 4 and answers 1, or answers 2 to give up the import.
using ChannelChooser = std::function<int(ChannelList& list)>;

struct ImportedCharacteristic {
  std::int32_t point_count = 0;
  double start = 0.0;  // Hz, at least 1e-6
  double end = 0.0;
  std::uint8_t log_sweep = 0;
  // The filter kind the file names; 0 for the older binary form, which
  // names none (the design keeps its own).
  std::int32_t kind = 0;
  std::vector<double> re;  // point_count values each
  std::vector<double> im;
};

// Text form: header lines, column heads, one row per point.
std::optional<ImportedCharacteristic> ImportFrqResponseText(std::istream& in, const void* owner,
                                                            const ChannelChooser& choose);
// Binary form: little-endian words and doubles, whole channel arrays.
std::optional<ImportedCharacteristic> ImportFrqResponseFile(std::istream& in, const void* owner,
                                                            const ChannelChooser& choose);
// Opens `file` and reads it in the form its extension names.
std::optional<ImportedCharacteristic> ImportFrequencyFile(const std::filesystem::path& file,
                                                          const void* owner,
                                                          const ChannelChooser& choose);

// Whether the name's extension makes it a text file (".txt" in any case).
bool IsTextResponseName(const std::filesystem::path& file);

}  // namespace zb
