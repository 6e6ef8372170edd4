#pragma once
// One axis of a characteristic graph: its definition "type,divisions,min,
// max,label" with a value list, the range rules that turn the definition
// into the range drawn, and AxisDataMng, which samples an axis and places
// its values, grid lines and labels on pixels, linear or logarithmic.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// A graph's id is its row in the graph list plus this.
inline constexpr int kGraphIdBase = 50;
// The dialogs' curve buffers: ten curves of 2000 points.
inline constexpr int kMaxCurves = 10;
inline constexpr int kMaxCurvePoints = 2000;
inline constexpr int kMaxAxisDivisions = kMaxCurvePoints - 1;
// A curve point that could not be computed.
inline constexpr double kNoPoint = 1e-100;
// A pane at this x is hidden.
inline constexpr int kHiddenPane = -1000;
inline constexpr std::size_t kAxisLabelMax = 29;

struct AxisRecord {
  std::string label;  // CP932, at most 29 bytes
  std::int32_t type = 0;
  std::int32_t divisions = 0;
  double min = 0.0;
  double max = 0.0;
  double list_min = 0.0;
  double list_max = 0.0;
  std::array<double, 8> factors{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  // by sub-type

  // Tens digit 3: logarithmic.
  bool Logarithmic() const { return (type / 10) % 10 == 3; }
  // Units digit 3: numbers in the capacitance style with the sign flag.
  int NumberKind() const;
  // The sub-type's factor (1 outside the eight).
  double Factor(int sub_type) const;
};

// What the graph window hands to the family's curve computation and to a
// pane: where the pane lies, which graph it is and its three axes.
struct GraphRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t id = 0;
  AxisRecord x_axis;
  AxisRecord y_axis;
  AxisRecord param_axis;
};

// Reads an axis cell and its value-list cell (empty: none). Divisions of 0
// or less take `default_divisions`; more than the curve buffers hold are
// cut to them.
AxisRecord ReadAxisDef(std::string_view cell, std::string_view list, int default_divisions);

// The range drawn: a 0..0 definition takes the value list's range, both ends
// are scaled by the sub-type's factor, and a logarithmic axis gets bounds of
// one sign and one significant digit (floor below, ceil above), a zero bound
// moved four decades from the other.
void AdjustAxisRange(AxisRecord& axis, int sub_type);

// The value of curve parameter `curve` of `count` curves on the parameter
// axis: min, then evenly to max.
double ParameterValue(const AxisRecord& axis, int curve, int count);

class AxisDataMng {
 public:
  enum GridKind { kMainLine = 1, kSecondaryLine = 2 };
  enum LabelKind { kFirstLabel = 1, kFurtherLabel = 2 };

  AxisDataMng() = default;
  explicit AxisDataMng(const AxisRecord& axis) { Init(axis); }

  void Init(const AxisRecord& axis);
  // The iterations start again.
  void Restart();
  // Sample `index` (0..N; -1 the next one) into `value`: its index, or -1
  // when the samples are done.
  int NextSample(double& value, int index = -1);
  // The next grid line's pixel: kMainLine, kSecondaryLine or -1 at the end.
  int NextGridLine(int& pixel);
  // The next label's value and pixel, mode 0 for an x axis and 1 for a y
  // axis: kFirstLabel at pixel 0, kFurtherLabel, or -1 at the end.
  int NextLabel(double& value, int& pixel, int mode);
  int PixelOf(double value) const;

  const AxisRecord& Axis() const { return axis_; }
  int Divisions() const { return axis_.divisions; }
  bool Invalid() const { return invalid_; }
  bool Logarithmic() const { return log_; }

 private:
  struct Mark {
    int pixel;
    int kind;
    double value;
  };
  void BuildLinearMarks();
  void BuildLogMarks();

  AxisRecord axis_;
  bool invalid_ = true;
  bool log_ = false;
  double step_ = 0.0;
  double pixels_per_tenth_ = 0.0;
  double decades_ = 0.0;
  bool ascending_ = true;
  double pixels_per_decade_ = 0.0;
  double scale_ = 1.0;
  double first_mantissa_ = 1.0;
  double last_mantissa_ = 1.0;
  double offset_ = 0.0;
  double sign_ = 1.0;
  std::vector<Mark> grid_;
  std::array<std::vector<Mark>, 2> labels_;
  int next_sample_ = 0;
  std::size_t next_grid_ = 0;
  std::array<std::size_t, 2> next_label_{};
};

}  // namespace zb
