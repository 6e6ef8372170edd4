#pragma once
// Filter coefficient files (".tap"): CP932 text with a header of the design
// parameters and one row per coefficient (index, real part, its Q15 word,
// imaginary part, its Q15 word). Written by the filter designer; read back
// by the designer and by the sampler dialog.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "partdlg/filter_design_messages.h"

namespace zb {

// Coefficients a file can hand over; a larger tap count is cut to this.
inline constexpr std::int32_t kTapFileMaxTaps = 4096;

// The reader's refusal of a broken header (caption kTapFileReadCaption).
inline constexpr std::string_view kTapFileHeaderError = filter_text::kBadHeader;
inline constexpr std::string_view kTapFileReadCaption = filter_text::kReadCaption;

enum class TapFileType { kUndecided, kAnalog, kDigital };

enum class TapFileStatus {
  kRead,
  kCannotOpen,  // report with ShowFileReadError
  kBadHeader,   // report with kTapFileHeaderError
};

struct TapFile {
  double sampling_frequency = 0.0;  // Hz
  // The window the file names is not taken: coefficients read back are
  // already windowed, so they count as rectangular.
  std::int32_t window = 0;
  std::int32_t tap_count = 0;  // as the header says, at most kTapFileMaxTaps
  TapFileType type = TapFileType::kUndecided;
  // kTapFileMaxTaps places each; rows the file lacks stay 0.
  std::vector<double> re;
  std::vector<double> im;
};

// Reads a file's bytes (CR LF or LF lines). `out` is only written when the
// result is kRead.
TapFileStatus ParseTapFile(std::string_view text, TapFile& out);
TapFileStatus ReadTapFile(const std::filesystem::path& file, TapFile& out);

// Whether a tap set reads the same from both ends (to half the magnitude of
// each coefficient); the first of an even count stands alone.
bool IsSymmetricTapSet(std::span<const double> coefficients, std::int32_t tap_count);

// The filter kind a file's coefficients stand for: 3 for "Analog" or an
// undecided set that is not symmetric, 2 otherwise.
std::int32_t TapFileKind(const TapFile& file);

// What the writer puts into a file.
struct TapFileContents {
  std::string characteristic_name;  // file name without folder, UTF-8; empty: "-----"
  double sampling_frequency = 0.0;
  std::int32_t window = 0;
  std::int32_t tap_count = 0;
  std::int32_t kind = 1;       // odd: "Analog", even: "Digital"
  std::span<const double> re;  // tap_count values each (missing ones count as 0)
  std::span<const double> im;
};

// The file's bytes: CP932, CR LF lines, numbers in the C locale.
std::string TapFileText(const TapFileContents& contents);
// A coefficient as its Q15 word: v x 32767 toward zero, low 16 bits.
std::uint16_t Q15Word(double v);
// Writes the file; false when it could not be written whole.
bool WriteTapFile(const std::filesystem::path& file, const TapFileContents& contents);

}  // namespace zb
