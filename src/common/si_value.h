#pragma once
// Numbers as the program writes them everywhere: a decimal number with an
// optional SI prefix letter ("10k", "0.01u", "100m"). Both directions are
// independent of the process locale (the decimal point is always ".").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

// Room the callers give FormatSiValue and FormatEngineering, terminator
// included. Neither ever writes more.
inline constexpr std::size_t kSiValueTextSize = 32;

// Longest token ParseSiValue looks at; the rest of a longer token is ignored.
inline constexpr std::size_t kSiValueTokenMax = 255;

// Reads the first token of `text` (leading blanks and TABs skipped, cut at
// the next TAB or blank): the number at its start, scaled by the first SI
// letter found anywhere in the token. Null, empty or no number gives 0.
// The pointer form is the one handed to the companion library.
double ParseSiValue(const char* text);
// The same for text that need not be zero-terminated (it ends at a zero byte
// if it holds one).
double ParseSiValue(std::string_view text);

// The output style (0..5) that `kind` (a PartKind, sign ignored) selects.
int SiValueStyle(std::int32_t kind);

// Writes `value` into `text` (kSiValueTextSize bytes) in the style of `kind`.
// digits: significant digits to write (0 = unrounded, up to 15 significant
// digits); compact: drop trailing zeros afterwards; leading_zeros: 0 from
// every caller outside (used when the writer calls itself). A negative kind
// changes the capacitance style's prefixes. Returns 1 when the text is not
// empty, else 0.
int FormatSiValue(double value, char* text, std::int32_t kind, std::int32_t digits = 0,
                  bool compact = true, std::int32_t leading_zeros = 0);
// Convenience form returning the text.
std::string FormatSiValue(double value, std::int32_t kind, std::int32_t digits = 0,
                          bool compact = true);

// Adds half a unit of the n-th significant digit (away from zero) so that the
// digit copy that follows rounds. byLog takes the decimal exponent from log10
// instead of from the printed exponent. Zero and non-finite values stay.
void RoundToDigits(double* value, int n, bool by_log);

// Shortens an exponent form in place: 4.7000000000000e-05f -> 4.7e-5f,
// 1.0000000000000e+04 -> 1e4. Text without "e" is left alone; null is ignored.
void TrimExponentZeros(char* text);

// "%g" with a prefix letter p, n, u, m, k, M, G, T for the oscilloscope's
// labels. Values of 9.99e14 and more (and non-finite ones) leave `text`
// untouched. `text` holds kSiValueTextSize bytes.
void FormatEngineering(double value, char* text);

}  // namespace zb
