/*
 * Implements the designer's rules over the shared FilterDesignWork. Each control event clamps or
 * reads its value, stores it in the working record and calls Redesign. Redesign reruns the FIR
 * design when the rate, taps or window changed, and otherwise only resizes the coefficient gain.
 * The upper graph shows either the record's target characteristic, built by TargetCurve from the
 * record, or response_, computed from the coefficients by ShowCoefResponse. The three file
 * operations do the following: a response file replaces the target, a tap file receives the
 * coefficients, and a loaded tap file supplies coefficients whose response becomes the target.
 * changed_ decides what OK reports.
 */
#include "partdlg/make_df_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "common/fir_design.h"
#include "common/si_value.h"
#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "partdlg/filter_design_ids.h"
#include "partdlg/filter_design_messages.h"
#include "partdlg/make_df_layout.h"
#include "partdlg/tap_file.h"
#include "partdlg/value_ladder.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"

namespace zb {

namespace {

namespace id = filter_id;
namespace text = filter_text;

// The sampling frequency is written as a resistance is.
constexpr std::int32_t kRateStyle = 31;
// The low end of a linear target rebuilt from a tap file.
constexpr double kLowestFrequency = 1e-6;
// The response of the coefficients spans four decades below the decade
// that holds half the sampling frequency.
constexpr int kResponseDecades = 4;
// A coefficient file's characteristic has a power of two of points, at
// least this many, plus the two end points.
constexpr std::int32_t kFewestCurvePoints = 256;

double Clamp(double v, double lo, double hi) {
  // Written as !(v >= lo) so that a NaN, which fails every comparison, becomes lo.
  if (!(v >= lo)) return lo;  // NaN too
  return v > hi ? hi : v;
}

// ceil(log10(f)); 0 for a frequency without a logarithm.
std::int32_t Decade(double f) {
  if (!(f > 0.0) || !std::isfinite(f)) return 0;
  // Decade(1000) is 3, Decade(1500) is 4, Decade(0.5) is 0 and Decade(0.05) is -1.
  return TruncatedIntOr(std::ceil(std::log10(f)), 0);
}

std::string RateText(double v) { return FormatSiValue(v, kRateStyle); }

// "%g" without the process locale.
std::string GainText(double v) {
  std::array<char, 32> buf{};
  const auto r =
      std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 6);
  // A failed conversion shows "0" rather than an empty edit.
  return r.ec == std::errc() ? std::string(buf.data(), r.ptr) : std::string("0");
}

std::string TapText(std::int32_t v) { return std::to_string(v); }

int GainBarPosition(double gain) {
  // The bar runs opposite to the ladder; GainBarScrolled undoes the same subtraction.
  return id::kGainBarMax - LadderPosition(kGainLadder, kGainLadderBase, gain);
}

std::string PathText(const std::filesystem::path& p) { return p.string(); }

}  // namespace

MakeDfRules::MakeDfRules(DialogControls& controls, FilterDesignView& view, FilterDesignWork& work,
                         FilterDialogContext context, const void* owner)
    : c_(controls),
      view_(view),
      work_(work),
      ctx_(std::move(context)),
      owner_(owner),
      coef_re_(id::kDesignArraySize, 0.0),
      coef_im_(id::kDesignArraySize, 0.0),
      response_re_(id::kDesignArraySize, 0.0),
      response_im_(id::kDesignArraySize, 0.0) {
  // response_ works on the rules' own arrays of kDesignArraySize entries, which is why
  // ShowCoefResponse caps its point count at that size.
  response_.re = response_re_;
  response_.im = response_im_;
}

void MakeDfRules::Open() {
  // Only Redesign fills the gain edit, through ShowGain, so the design must come last. With auto
  // gain on, the gain shown is the one computed from the new coefficients.
  CheckRadios();
  c_.SetChecked(id::kAutoGain, auto_gain_);
  view_.SetBarPosition(id::kGainBar, GainBarPosition(gain_));
  ShowRate();
  ShowTaps();
  view_.CharacteristicChanged();
  Redesign(true);
}

void MakeDfRules::CheckRadios() {
  c_.SetChecked(id::kShowGainPhase, display_mode_ == kGainPhase);
  c_.SetChecked(id::kShowRealImag, display_mode_ == kRealImag);
  const std::int32_t w = work_.record.window;
  c_.SetChecked(id::kWindowRectangular, w == 0);
  c_.SetChecked(id::kWindowHanning, w == 1);
  c_.SetChecked(id::kWindowHamming, w == 2);
}

void MakeDfRules::ShowGain() {
  view_.SetBarPosition(id::kGainBar, GainBarPosition(gain_));
  c_.SetText(id::kGainEdit, GainText(gain_));
}

void MakeDfRules::ShowRate() {
  const double rate = work_.record.sampling_frequency;
  view_.SetBarPosition(id::kRateBar, LadderPosition(kFrequencyLadder, kFrequencyLadderBase, rate));
  c_.SetText(id::kRateEdit, RateText(rate));
}

void MakeDfRules::ShowTaps() {
  const std::int32_t taps = work_.record.tap_count;
  view_.SetBarPosition(id::kTapBar, std::min(taps, id::kTapBarMax));
  c_.SetText(id::kTapEdit, TapText(taps));
}

ResponseCurve MakeDfRules::ShownCurve() { return source_ == kResponse ? response_ : TargetCurve(); }

ResponseCurve MakeDfRules::TargetCurve() {
  FilterCoefRecord& r = work_.record;
  ResponseCurve curve;
  curve.point_count = r.point_count;
  curve.start = r.low_frequency;
  curve.end = r.high_frequency;
  curve.per_decade = r.log_sweep;
  curve.re = r.real;
  curve.im = r.imag;
  return curve;
}

GraphAxes MakeDfRules::ShownAxes(const IntRect& graph) const {
  GraphAxes a;
  if (source_ == kTarget) {
    const FilterCoefRecord& r = work_.record;
    // The target's axes use the decades stored in the work, set by SetDecades or LoadTapFile. The
    // response's decades come from its own ends, and its linear axis always starts at 0.
    a = CharacteristicAxes(graph, r.log_sweep != 0, work_.start_decade, work_.end_decade,
                           r.low_frequency, r.high_frequency, true);
  } else {
    a = CharacteristicAxes(graph, response_.per_decade != 0, Decade(response_.start),
                           Decade(response_.end), response_.start, response_.end, false);
  }
  a.top_value = scale_top_;
  a.per_division = scale_division_;
  return a;
}

bool MakeDfRules::PhaseGrid() const {
  // Bit 0 of the design mode marks the filter kinds that also draw a phase curve.
  return display_mode_ == kRealImag || (work_.record.design_mode & 1) != 0;
}

void MakeDfRules::KeepScale(double top_value, double per_division) {
  scale_top_ = top_value;
  scale_division_ = per_division;
}

void MakeDfRules::Redesign(bool redesign) {
  const std::int32_t taps = work_.record.tap_count;
  if (redesign) {
    FilterCoefRecord& r = work_.record;
    FirDesignSpec spec;
    spec.curve = TargetCurve();
    spec.tap_count = taps;
    spec.sampling_frequency = r.sampling_frequency;
    spec.window = r.window;
    spec.mode = r.design_mode;
    FirWork w{taps, coef_re_, coef_im_};
    // A characteristic the design cannot sample leaves no coefficients.
    if (!FirDesignCore(spec, w)) {
      std::fill(coef_re_.begin(), coef_re_.end(), 0.0);
      std::fill(coef_im_.begin(), coef_im_.end(), 0.0);
    }
  }
  if (auto_gain_) {
    double largest = 0.0;
    // Only the first taps coefficients, clamped to the array size, are scanned, and only their
    // real parts.
    const std::int32_t n = std::clamp<std::int32_t>(taps, 0, id::kDesignArraySize);
    for (std::int32_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(coef_re_[i]));
    gain_ = CoefAutoScale(largest);
  }
  ShowGain();
  view_.CoefficientsChanged();
  // A gain change alone does not alter the response curve, so it is recomputed only after a new
  // design.
  if (redesign && source_ == kResponse) ShowCoefResponse();
}

void MakeDfRules::ShowCoefResponse() {
  const FilterCoefRecord& r = work_.record;
  const double end = r.sampling_frequency * 0.5;
  const int width = std::max(view_.CharacteristicWidth(), 0);
  // A log sweep uses the width rounded down to a multiple of 4, a linear one to a multiple of 10,
  // plus two end points. Width 387 gives 386 points on a log sweep and 382 on a linear one.
  const int points = r.log_sweep ? width / 4 * 4 + 2 : width / 10 * 10 + 2;
  response_.point_count = std::min(points, id::kDesignArraySize);
  // At a 48 kHz rate the end is 24000 Hz, Decade gives 5, and the curve starts at 10^1 = 10 Hz.
  response_.start = std::pow(10.0, Decade(end) - kResponseDecades);
  response_.end = end;
  response_.per_decade = r.log_sweep;
  // The phase is referred to the first tap, as the running filter has it.
  if (!FilterResponseCurve(response_, coef_re_, r.tap_count, r.sampling_frequency, true)) {
    // A response that cannot be computed leaves an empty curve rather than stale points.
    response_.point_count = 0;
  }
  view_.CharacteristicChanged();
}

double MakeDfRules::ShownRate() const {
  return ParseSiValue(RateText(work_.record.sampling_frequency));
}

double MakeDfRules::ShownGain() const { return ParseSiValue(GainText(gain_)); }

double MakeDfRules::EditRate() const {
  return Clamp(ParseSiValue(c_.Text(id::kRateEdit)), id::kMinRate, id::kMaxRate);
}

std::int32_t MakeDfRules::EditTaps() const {
  // The clamp comes before the conversion to an integer, so a huge or NaN entry still ends within
  // the tap range.
  return SaturatedInt(Clamp(ParseSiValue(c_.Text(id::kTapEdit)), id::kMinTaps, id::kMaxTaps));
}

double MakeDfRules::EditGain() const {
  return Clamp(ParseSiValue(c_.Text(id::kGainEdit)), id::kMinGain, id::kMaxGain);
}

void MakeDfRules::TakeGain(double gain) {
  gain_ = gain;
  // Any gain set by hand turns auto gain off, so the next Redesign keeps it.
  auto_gain_ = false;
  c_.SetChecked(id::kAutoGain, false);
}

void MakeDfRules::GainEditDone() {
  const double gain = EditGain();
  // Comparing against the edit's own text means leaving the edit untouched does not turn auto gain
  // off.
  if (gain == ShownGain()) return;
  TakeGain(gain);
  Redesign(false);
}

void MakeDfRules::AutoGainClicked() {
  // Turning auto gain off keeps the last computed gain and needs no redraw.
  if (auto_gain_) {
    auto_gain_ = false;
    c_.SetChecked(id::kAutoGain, false);
    return;
  }
  auto_gain_ = true;
  c_.SetChecked(id::kAutoGain, true);
  Redesign(false);
}

void MakeDfRules::GainBarScrolled(int position) {
  TakeGain(LadderValue(kGainLadder, kGainLadderBase, id::kGainBarMax - position));
  Redesign(false);
}

void MakeDfRules::RateEditDone() {
  const double rate = EditRate();
  view_.SetBarPosition(id::kRateBar, LadderPosition(kFrequencyLadder, kFrequencyLadderBase, rate));
  // The edit is rewritten with the clamped value even when nothing else changes, so an
  // out-of-range entry is corrected on leaving.
  c_.SetText(id::kRateEdit, RateText(rate));
  if (rate == ShownRate()) return;
  work_.record.sampling_frequency = rate;
  Redesign(true);
  changed_ = true;
}

void MakeDfRules::RateBarScrolled(int position) {
  const double rate = LadderValue(kFrequencyLadder, kFrequencyLadderBase, position);
  // The bar compares against the stored rate itself, not its shown text.
  if (rate != work_.record.sampling_frequency) {
    work_.record.sampling_frequency = rate;
    c_.SetText(id::kRateEdit, RateText(rate));
    Redesign(true);
  }
  // Unlike the edits, any scroll marks the design changed, even one that lands on the same value.
  changed_ = true;
}

void MakeDfRules::TapEditDone() {
  const std::int32_t taps = EditTaps();
  // The bar stops at kTapBarMax while the edit accepts counts up to kMaxTaps.
  view_.SetBarPosition(id::kTapBar, std::min(taps, id::kTapBarMax));
  c_.SetText(id::kTapEdit, TapText(taps));
  if (taps == work_.record.tap_count) return;
  work_.record.tap_count = taps;
  Redesign(true);
  changed_ = true;
}

void MakeDfRules::TapBarScrolled(int position) {
  // The bar's position is the tap count itself.
  if (position != work_.record.tap_count) {
    work_.record.tap_count = position;
    c_.SetText(id::kTapEdit, TapText(position));
    Redesign(true);
  }
  changed_ = true;
}

void MakeDfRules::ChooseWindow(int radio) {
  // The window radios are consecutive: rectangular 0, Hanning 1 and Hamming 2, as CheckRadios
  // reads them.
  const std::int32_t window = radio - id::kWindowRectangular;
  if (window == work_.record.window) return;
  work_.record.window = window;
  Redesign(true);
  changed_ = true;
}

void MakeDfRules::ChooseDisplay(int radio) {
  // The display radios are consecutive, in the order of kGainPhase and kRealImag.
  const int mode = radio - id::kShowGainPhase;
  if (mode == display_mode_) return;
  display_mode_ = mode;
  view_.CharacteristicChanged();
}

void MakeDfRules::ShowResponseClicked() {
  source_ = kResponse;
  // The response is recomputed on each switch, since the coefficients may have changed while the
  // target was shown.
  ShowCoefResponse();
}

void MakeDfRules::ShowTargetClicked() {
  source_ = kTarget;
  view_.CharacteristicChanged();
}

void MakeDfRules::Poll() {
  // All three edits are read and their bars follow them, but only values that differ are written
  // back and taken. A new rate or tap count redesigns and marks a change; a new gain alone only
  // redraws the coefficients at that gain, with auto gain off.
  const double rate = EditRate();
  view_.SetBarPosition(id::kRateBar, LadderPosition(kFrequencyLadder, kFrequencyLadderBase, rate));
  const std::int32_t taps = EditTaps();
  view_.SetBarPosition(id::kTapBar, std::min(taps, id::kTapBarMax));
  const double gain = EditGain();
  view_.SetBarPosition(id::kGainBar, GainBarPosition(gain));

  const bool new_rate = rate != ShownRate();
  const bool new_taps = taps != work_.record.tap_count;
  const bool new_gain = gain != ShownGain();
  if (!new_rate && !new_taps && !new_gain) return;
  if (new_rate) {
    c_.SetText(id::kRateEdit, RateText(rate));
    work_.record.sampling_frequency = rate;
  }
  if (new_taps) {
    c_.SetText(id::kTapEdit, TapText(taps));
    work_.record.tap_count = taps;
  }
  if (new_gain) {
    TakeGain(gain);
    c_.SetText(id::kGainEdit, GainText(gain));
  }
  if (new_rate || new_taps) {
    Redesign(true);
    changed_ = true;
  } else {
    Redesign(false);
  }
}

void MakeDfRules::SetDecades() {
  work_.start_decade = Decade(work_.record.low_frequency);
  work_.end_decade = Decade(work_.record.high_frequency);
}

void MakeDfRules::Remember(const std::filesystem::path& file) {
  // The folder is remembered only when the context supplies a place for it.
  if (ctx_.frq_folder != nullptr) *ctx_.frq_folder = file.parent_path();
}

void MakeDfRules::LoadFrequencyFile(const ChannelChooser& choose) {
  platform::FileChooserRequest request;
  request.filter = std::string(text::kFrequencyFileFilter);
  request.folder = FrequencyDataFolder(ctx_);
  request.initial_name = "*.txt";
  request.must_exist = true;
  const std::optional<std::filesystem::path> file = platform::ChooseFile(owner_, request);
  if (!file) return;
  std::optional<ImportedCharacteristic> imported = ImportFrequencyFile(*file, owner_, choose);
  // A refused import returns here with the record untouched.
  if (!imported) return;

  characteristic_file_ = *file;
  source_ = kTarget;
  // A new characteristic always switches auto gain back on, so its coefficients are scaled afresh.
  auto_gain_ = true;
  c_.SetChecked(id::kAutoGain, true);
  changed_ = true;
  FilterCoefRecord& r = work_.record;
  r.point_count = imported->point_count;
  r.low_frequency = imported->start;
  r.high_frequency = imported->end;
  r.log_sweep = imported->log_sweep;
  // A kind of 0, as the older binary form gives, keeps the record's design mode.
  if (imported->kind != 0) r.design_mode = imported->kind;
  r.real = std::move(imported->re);
  r.imag = std::move(imported->im);
  // The decades must follow the new ends before the axes are drawn and the design runs.
  SetDecades();
  view_.CharacteristicChanged();
  Redesign(true);
  Remember(*file);
}

void MakeDfRules::SaveTapFile() {
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = std::string(text::kTapFileFilter);
  if (characteristic_file_.empty()) {
    request.folder = FrequencyDataFolder(ctx_);
    request.initial_name = "*.tap";
  } else {
    request.folder = characteristic_file_.parent_path();
    request.initial_name = characteristic_file_.filename().replace_extension(".tap").string();
  }
  const std::optional<std::filesystem::path> file = platform::ChooseFile(owner_, request);
  if (!file) return;
  std::error_code ec;
  // With the error_code overload, a failed check counts as no file and raises no exception.
  if (std::filesystem::exists(*file, ec)) {
    const int answer = platform::MessageBox(nullptr,
                                            std::string(text::kOverwritePrefix) + PathText(*file) +
                                                std::string(text::kOverwriteQuestion),
                                            text::kOverwriteCaption,
                                            platform::kMbYesNo | platform::kMbIconExclamation);
    if (answer != platform::kIdYes) return;
  }
  // A name without a dot is refused only after the overwrite question was answered.
  if (file->filename().string().find('.') == std::string::npos) {
    platform::MessageBox(
        nullptr,
        std::string(text::kSaveNamePrefix) + PathText(*file) + std::string(text::kBadExtension),
        text::kBadExtensionCaption, platform::kMbOk);
    return;
  }
  const FilterCoefRecord& r = work_.record;
  const auto taps =
      static_cast<std::size_t>(std::clamp<std::int32_t>(r.tap_count, 0, id::kMaxTaps));
  TapFileContents contents;
  if (!characteristic_file_.empty())
    contents.characteristic_name = characteristic_file_.filename().string();
  contents.sampling_frequency = r.sampling_frequency;
  contents.window = r.window;
  contents.tap_count = static_cast<std::int32_t>(taps);
  contents.kind = r.design_mode;
  contents.re = std::span<const double>(coef_re_).first(taps);
  contents.im = std::span<const double>(coef_im_).first(taps);
  if (!WriteTapFile(*file, contents)) {
    platform::MessageBox(
        nullptr,
        std::string(text::kSaveNamePrefix) + PathText(*file) + std::string(text::kCannotWrite),
        text::kWriteCaption, platform::kMbOk);
  }
}

void MakeDfRules::LoadTapFile() {
  platform::FileChooserRequest request;
  request.filter = std::string(text::kTapFileFilter);
  request.folder = FrequencyDataFolder(ctx_);
  request.initial_name = "*.tap";
  request.must_exist = true;
  const std::optional<std::filesystem::path> file = platform::ChooseFile(owner_, request);
  if (!file) return;
  TapFile f;
  const TapFileStatus status = ReadTapFile(*file, f);
  if (status == TapFileStatus::kCannotOpen) {
    ShowFileReadError(owner_, PathText(*file));
    return;
  }
  // Fewer taps than the designer designs are refused like a broken header.
  if (status == TapFileStatus::kBadHeader || f.tap_count < id::kMinTaps) {
    platform::MessageBox(nullptr, kTapFileHeaderError, kTapFileReadCaption, platform::kMbOk);
    return;
  }

  FilterCoefRecord& r = work_.record;
  // A rate the designer could not be given by hand is held to its range.
  r.sampling_frequency = Clamp(f.sampling_frequency, id::kMinRate, id::kMaxRate);
  r.tap_count = f.tap_count;
  // A loaded tap file resets the window to rectangular.
  r.window = 0;
  r.design_mode = TapFileKind(f);
  // Only design mode 3 gets a log sweep.
  r.log_sweep = r.design_mode == 3 ? 1 : 0;
  r.high_frequency = r.sampling_frequency * 0.5;
  work_.end_decade = Decade(r.high_frequency);
  // At a 48 kHz rate, high is 24000 Hz, the end decade is 5 and the start decade 1. A log sweep
  // then starts at 10 Hz, a linear one at 1e-6 Hz.
  work_.start_decade = work_.end_decade - kResponseDecades;
  r.low_frequency = r.log_sweep ? std::pow(10.0, work_.start_decade) : kLowestFrequency;

  std::fill(coef_re_.begin(), coef_re_.end(), 0.0);
  std::fill(coef_im_.begin(), coef_im_.end(), 0.0);
  // Zeroing first leaves every coefficient beyond the file's taps at 0.
  std::copy(f.re.begin(), f.re.end(), coef_re_.begin());
  std::copy(f.im.begin(), f.im.end(), coef_im_.begin());

  std::int32_t slots = kFewestCurvePoints;
  while (slots < r.tap_count) slots *= 2;
  r.point_count = std::min(slots + 2, kFilterDesignPoints);
  r.real.assign(static_cast<std::size_t>(r.point_count), 0.0);
  r.imag.assign(static_cast<std::size_t>(r.point_count), 0.0);
  // The target becomes the response of the loaded coefficients. Here the last argument follows bit
  // 0 of the mode, whereas ShowCoefResponse always passes true. The result is not checked.
  FilterResponseCurve(TargetCurve(), coef_re_, r.tap_count, r.sampling_frequency,
                      (r.design_mode & 1) != 0);

  source_ = kTarget;
  auto_gain_ = true;
  c_.SetChecked(id::kAutoGain, true);
  changed_ = true;
  CheckRadios();
  ShowRate();
  ShowTaps();
  view_.CharacteristicChanged();
  // The loaded coefficients are kept as they are; only the gain is recomputed, with auto gain on.
  Redesign(false);
  Remember(*file);
}

}  // namespace zb
