#pragma once
// The size factor of an instrument's floating panels as the panel settings
// dialog (OperateSetDlg) reads and shows it; the oscilloscope and the
// analyser share the dialog.
#include <string>
#include <string_view>

namespace zb {

inline constexpr double kMinOperateScale = 0.5;
inline constexpr double kMaxOperateScale = 10.0;

// The typed scale (SI letters allowed), kept within 0.5 .. 10 and cut to two
// significant digits.
double OperateScaleFromText(std::string_view text);
// The text the dialog shows for a scale.
std::string OperateScaleText(double scale);

}  // namespace zb
