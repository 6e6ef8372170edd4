/*
 * Parses graph axis definitions, settles the range drawn and turns an axis into pixel positions.
 * ReadAxisDef reads a comma cell and a value list into an AxisRecord, and AdjustAxisRange scales
 * and rounds its bounds. AxisDataMng::Init then computes the step or the decade scale and builds
 * every grid line and both label lists in one pass. NextSample, NextGridLine and NextLabel are
 * cursors over those results, rewound by Restart at the end of Init, and PixelOf maps any value
 * onto the same scale.
 */
#include "partlib/graph_axis.h"

#include <algorithm>
#include <cmath>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/part_kind.h"

namespace zb {

namespace {

// Every pixel is clamped to ±30000, so very large or infinite coordinates still fit an int.
constexpr int kPixelLimit = 30000;
constexpr int kLogFewPixels = 60;  // below this many pixels only the ends are labelled

// Every comma starts a new piece, so "a,,b" gives three pieces with an empty middle one, and an
// empty text gives one empty piece.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    out.push_back(text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

int RoundPixel(double value) {
  // NaN fails value == value and is placed at pixel 0.
  if (!(value == value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -1.0 * kPixelLimit, 1.0 * kPixelLimit)));
}

// One significant digit, downwards or upwards.
double OneDigit(double value, bool up) {
  // Zero, negative, NaN and infinite values are returned unchanged.
  if (!(value > 0.0) || !std::isfinite(value)) return value;
  const double unit = std::pow(10.0, std::floor(std::log10(value)));
  double digit = value / unit;
  // 5e-4 / 1e-4 is 4.999...: a digit that is whole in decimal stays whole.
  if (std::abs(digit - std::round(digit)) < 1e-9) digit = std::round(digit);
  // For 3.7e-3 the unit is 1e-3, giving 3e-3 downwards and 4e-3 upwards.
  return (up ? std::ceil(digit) : std::floor(digit)) * unit;
}

}  // namespace

int AxisRecord::NumberKind() const { return type % 10 == 3 ? -kKindCapacitor : kKindGenerator; }

double AxisRecord::Factor(int sub_type) const {
  return sub_type >= 0 && sub_type < static_cast<int>(factors.size()) ? factors[sub_type] : 1.0;
}

AxisRecord ReadAxisDef(std::string_view cell, std::string_view list, int default_divisions) {
  AxisRecord a;
  const auto fields = SplitCommas(cell);
  // Fields missing from the cell read as empty text.
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view{}; };
  a.type = LeadingInt(field(0));
  a.divisions = LeadingInt(field(1));
  if (a.divisions <= 0) a.divisions = default_divisions;
  a.divisions = std::min(a.divisions, kMaxAxisDivisions);
  a.min = ParseSiValue(field(2));
  a.max = ParseSiValue(field(3));
  a.label = std::string(field(4).substr(0, kAxisLabelMax));
  if (!list.empty()) {
    const auto items = SplitCommas(list);
    // The list's first item sets both list bounds and the second the upper one; items from the
    // third on fill the eight sub-type factors in order, and extra items are dropped.
    a.list_min = a.list_max = ParseSiValue(items[0]);
    if (items.size() > 1) a.list_max = ParseSiValue(items[1]);
    for (std::size_t i = 2; i < items.size() && i - 2 < a.factors.size(); ++i) {
      a.factors[i - 2] = ParseSiValue(items[i]);
    }
  }
  return a;
}

void AdjustAxisRange(AxisRecord& axis, int sub_type) {
  if (axis.min == axis.max && axis.min == 0.0) {
    axis.min = axis.list_min;
    axis.max = axis.list_max;
  }
  const double f = axis.Factor(sub_type);
  axis.min *= f;
  axis.max *= f;
  // Types up to 30 keep the scaled range; higher types get bounds of one sign and one significant
  // digit.
  if (axis.type <= 30) return;
  // The sign is negative only when min is below zero and max is not above it; in all other cases
  // both bounds become positive magnitudes.
  const double sign = axis.min < 0.0 && axis.max <= 0.0 ? -1.0 : 1.0;
  double lo = std::abs(axis.min);
  double hi = std::abs(axis.max);
  if (lo != hi) {
    // A range of 0..5e-3 gives lo 5e-7, so the bounds become 5e-7 and 5e-3; equal magnitudes are
    // left as they are.
    if (lo == 0.0) lo = hi * 0.0001;
    if (hi == 0.0) hi = lo * 1e4;
    // The smaller magnitude is rounded down and the larger up, whichever end holds it, so the
    // range only widens.
    if (lo < hi) {
      lo = OneDigit(lo, false);
      hi = OneDigit(hi, true);
    } else {
      lo = OneDigit(lo, true);
      hi = OneDigit(hi, false);
    }
  }
  axis.min = lo * sign;
  axis.max = hi * sign;
}

double ParameterValue(const AxisRecord& axis, int curve, int count) {
  if (count <= 1) return axis.min;
  // Three curves over 1..5 give 1, 3 and 5.
  return axis.min + curve * (axis.max - axis.min) / (count - 1);
}

void AxisDataMng::Init(const AxisRecord& axis) {
  axis_ = axis;
  const int n = axis_.divisions;
  // Negative divisions mark the axis invalid; zero divisions leave a linear axis valid with a step
  // of 0.
  invalid_ = n < 0;
  log_ = axis_.Logarithmic();
  grid_.clear();
  labels_[0].clear();
  labels_[1].clear();
  step_ = pixels_per_tenth_ = decades_ = pixels_per_decade_ = offset_ = 0.0;
  scale_ = first_mantissa_ = last_mantissa_ = sign_ = 1.0;
  ascending_ = true;
  if (!log_) {
    step_ = n > 0 ? (axis_.max - axis_.min) / n : 0.0;
    // Linear marks sit at tenths of the span, so this is the pixel distance between two
    // neighbouring marks.
    pixels_per_tenth_ = n / 10.0;
    if (!invalid_) BuildLinearMarks();
  } else {
    // A bound at zero, or bounds of two signs, have no logarithmic scale.
    if (!(axis_.min * axis_.max > 0.0) || !std::isfinite(axis_.min * axis_.max)) invalid_ = true;
    if (!invalid_) {
      // Bounds 1e-3 and 1 give 3 decades, and with 300 divisions that is 100 pixels per decade.
      decades_ = std::abs(std::log10(axis_.max / axis_.min));
      ascending_ = axis_.max / axis_.min >= 1.0;
      pixels_per_decade_ = decades_ > 0.0 ? n / decades_ : 0.0;
      const double first = ascending_ ? axis_.min : axis_.max;
      const double last = ascending_ ? axis_.max : axis_.min;
      // scale_ turns the first bound into a whole mantissa: 0.0047 is scaled by 1000 and rounded
      // to 5, and the last bound uses the same factor.
      scale_ = std::pow(10.0, std::ceil(-std::log10(std::abs(first))));
      first_mantissa_ = std::round(std::abs(first) * scale_);
      last_mantissa_ = std::round(std::abs(last) * scale_);
      if (first_mantissa_ < 1.0) first_mantissa_ = 1.0;
      // offset_ is the first mantissa's pixel, which is subtracted so the first bound lands on
      // pixel 0.
      offset_ = std::log10(first_mantissa_) * pixels_per_decade_;
      sign_ = axis_.min < 0.0 ? -1.0 : 1.0;
      BuildLogMarks();
    }
  }
  Restart();
}

void AxisDataMng::Restart() {
  next_sample_ = 0;
  next_grid_ = 0;
  next_label_ = {0, 0};
}

void AxisDataMng::BuildLinearMarks() {
  const int n = axis_.divisions;
  const double p = pixels_per_tenth_;
  for (int t = 0; t <= 10; ++t) {
    // Eleven grid lines are placed at tenths, with main lines at both ends.
    grid_.push_back({RoundPixel(t * n / 10.0), t == 0 || t == 10 ? kMainLine : kSecondaryLine, 0});
  }
  for (int mode = 0; mode < 2; ++mode) {
    for (int t = 0; t <= 10; ++t) {
      bool shown = t == 0 || t == 10;
      if (mode == 0) {
        // Mode 0 (x axis) labels only the ends below 7 pixels per tenth, adds the middle from 7,
        // even tenths from 20 and every tenth from 50; mode 1 (y axis) makes the same steps at 4,
        // 8 and 20.
        shown =
            shown || (p >= 7 && p < 20 && t == 5) || (p >= 20 && p < 50 && t % 2 == 0) || p >= 50;
      } else {
        shown = shown || (p >= 4 && p < 8 && t == 5) || (p >= 8 && p < 20 && t % 2 == 0) || p >= 20;
      }
      if (!shown) continue;
      const int pixel = RoundPixel(t * p);
      double value = axis_.min + t * (axis_.max - axis_.min) / 10.0;
      // A value within a tenth of a step of zero is rounding noise and is labelled as exact 0.
      if (std::abs(value) < std::abs(step_) * 0.1) value = 0.0;
      labels_[mode].push_back({pixel, pixel == 0 ? kFirstLabel : kFurtherLabel, value});
    }
  }
}

void AxisDataMng::BuildLogMarks() {
  const int n = axis_.divisions;
  const double d = pixels_per_decade_;
  auto pixel_of_mantissa = [&](double v) {
    const int p = RoundPixel(std::log10(v) * d - offset_);
    // A descending axis counts its pixels from the other end.
    return ascending_ ? p : n - p;
  };
  auto grid_digit = [&](int m) {
    if (d < 20) return m == 1 || m == 5;
    if (d < 60) return m == 1 || m == 2 || m == 4 || m == 6 || m == 8;
    return true;
  };
  auto label_digit = [&](int m, int mode) {
    if (mode == 0) {
      // An x axis shorter than kLogFewPixels labels no digit; only its ends get labels, added
      // below.
      if (n < kLogFewPixels) return false;
      return m == 1 || (m == 4 && d >= 80) || (m == 2 && d >= 120) || (m == 6 && d >= 180) ||
             (m == 8 && d >= 300) || d >= 600;
    }
    return m == 1 || (m == 4 && d >= 30) || (m == 2 && d >= 50) || (m == 6 && d >= 80) ||
           (m == 8 && d >= 150) || d >= 300;
  };
  // Mantissas are whole numbers from first to last; a decade walk past a
  // thousand decades would only draw the same pixels again.
  double decade = std::pow(10.0, std::floor(std::log10(first_mantissa_)));
  for (int guard = 0; guard < 1000 && decade <= last_mantissa_; ++guard, decade *= 10.0) {
    for (int m = 1; m <= 9; ++m) {
      const double v = m * decade;
      // Mantissas were rounded, so half a unit of tolerance decides whether a digit lies within
      // the range or is one of its ends.
      if (v < first_mantissa_ - 0.5 || v > last_mantissa_ + 0.5) continue;
      const bool end = std::abs(v - first_mantissa_) < 0.5 || std::abs(v - last_mantissa_) < 0.5;
      const int pixel = pixel_of_mantissa(v);
      if (grid_digit(m) || end) {
        grid_.push_back({pixel, m == 1 || end ? kMainLine : kSecondaryLine, 0});
      }
      for (int mode = 0; mode < 2; ++mode) {
        if (label_digit(m, mode) || (n < kLogFewPixels && end)) {
          labels_[mode].push_back(
              {pixel, pixel == 0 ? kFirstLabel : kFurtherLabel, v / scale_ * sign_});
        }
      }
    }
  }
}

int AxisDataMng::NextSample(double& value, int index) {
  const int n = axis_.divisions;
  if (index < 0) index = next_sample_;
  // Samples run from 0 to N, N + 1 in all; past N, or on an invalid axis, the result is -1.
  if (invalid_ || index > n) return -1;
  next_sample_ = index + 1;
  if (!log_) {
    value = axis_.min + index * step_;
    if (std::abs(value) < std::abs(step_) * 0.1) value = 0.0;
  } else {
    const double exponent = n > 0 ? decades_ * index / n : 0.0;
    // Logarithmic samples step by equal ratios: 1e-3..1 over 3 divisions gives 1e-3, 1e-2, 1e-1
    // and 1.
    value = axis_.min * std::pow(10.0, ascending_ ? exponent : -exponent);
  }
  return index;
}

int AxisDataMng::NextGridLine(int& pixel) {
  if (next_grid_ >= grid_.size()) return -1;
  const Mark& m = grid_[next_grid_++];
  pixel = m.pixel;
  return m.kind;
}

int AxisDataMng::NextLabel(double& value, int& pixel, int mode) {
  std::vector<Mark>& list = labels_[mode == 0 ? 0 : 1];
  std::size_t& next = next_label_[mode == 0 ? 0 : 1];
  if (next >= list.size()) return -1;
  const Mark& m = list[next++];
  value = m.value;
  pixel = m.pixel;
  return m.kind;
}

int AxisDataMng::PixelOf(double value) const {
  if (!log_) {
    if (step_ == 0.0) return 0;
    return RoundPixel((value - axis_.min) / step_);
  }
  if (invalid_) return 0;
  // Zero, or a value of the other sign, has no logarithm on this axis; it goes to -10 on an
  // ascending axis and to kPixelLimit on a descending one.
  const bool same_sign = value != 0.0 && (value < 0.0) == (axis_.min < 0.0);
  if (ascending_) {
    if (!same_sign) return -10;
    return RoundPixel(std::log10(value / axis_.min) * pixels_per_decade_);
  }
  if (!same_sign) return kPixelLimit;
  // On a descending axis, log10(value / min) is negative inside the range, so its negation counts
  // pixels up from min.
  return RoundPixel(-std::log10(value / axis_.min) * pixels_per_decade_);
}

}  // namespace zb
