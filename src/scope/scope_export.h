#pragma once
// The oscilloscope's analysis text: a header of the scope's settings, a
// title line and one row per dot of the displayed sweep (time and each
// channel's value), in the FFT view also the frequency and each channel's
// level in dB; CP932 with CR LF line ends.
#include <string>
#include <string_view>

#include "scope/scope_spectra.h"
#include "scope/scope_state.h"

namespace zb {

struct ExportNames {
  std::string default_name;  // UTF-8, for the save dialog
  std::string circuit_name;  // for the first header line
};

// From the main window's title ("... < demo.zvm >"): "demo.txt" and
// "demo.zvm"; "*.txt" and "------.---" for an untitled circuit.
ExportNames ExportNamesFromTitle(std::string_view title);

// "% 13e" in the C locale.
std::string ExportNumber(double v);

// The text (UTF-8 before conversion; CR LF line ends).
std::string OscAnalysisTextUtf8(const ScopeState& s, const ScopeBuffers& b,
                                const ScopeSpectra& spectra, std::string_view circuit_name);
// The same as the file's bytes.
std::string OscAnalysisText(const ScopeState& s, const ScopeBuffers& b, const ScopeSpectra& spectra,
                            std::string_view circuit_name);

}  // namespace zb
