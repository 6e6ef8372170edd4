/*
 * Samples each analyser channel's AC response over a fixed grid of points and writes it as a text
 * or binary response file. The constructor sizes the grid from the request. Sweep solves every
 * point through the shared FrqComputation, keeps each channel's real and imaginary parts, and
 * reports status texts through a callback. Ok works only after a completed Sweep: it checks the
 * channels, asks for a path, writes the file in one piece and opens it. The grid's first point is
 * always kLowestHz and its last kHighestHz, with the sweep's own range in between.
 */
#include "analyser/frq_file_maker.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <system_error>

#include "analyser/frq_computation.h"
#include "analyser/frq_file_messages.h"
#include "analyser/frq_response_file.h"
#include "analyser/frq_response_text.h"
#include "common/si_value.h"
#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/file_chooser.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/open_document.h"
#include "simulation/ac_system.h"

namespace zb {

namespace {

namespace text = frq_file_text;

constexpr int kPointsPerDecade = 50;
constexpr int kLinearPoints = 503;
constexpr double kLowestHz = 1e-6;
constexpr double kHighestHz = 1e11;
constexpr int kSiStyle = 34;
constexpr std::string_view kFrqFolder = "FrqData";
constexpr std::string_view kNoCircuitName = "------.---";

std::string Hz(double v) { return FormatSiValue(v, kSiStyle); }

enum class FileForm { kNone, kText, kBinary };

// The form a name's extension asks for: the four characters from its last
// ".", compared without regard to case.
FileForm FormOf(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return FileForm::kNone;
  std::string ext = name.substr(dot, 4);
  for (char& c : ext) c = AsciiUpper(c);
  if (ext == ".TXT") return FileForm::kText;
  if (ext == ".FRQ") return FileForm::kBinary;
  return FileForm::kNone;
}

}  // namespace

FrqFileRequest MakeFrqFileRequest(const FrqSettings& s, const FrqComputation& frq) {
  FrqFileRequest r;
  r.StartExponent = s.StartExponent;
  r.StopExponent = s.StopExponent;
  r.LogSweep = s.LogSweep ? 1 : 0;
  r.LinearStart = s.LinearStart;
  r.LinearStop = s.LinearStop;
  r.Re = frq.SolutionRe();
  r.Im = frq.SolutionIm();
  r.ProbeNodes = frq.Model().ProbeNodes;
  // The mode flags add up: impedance together with real/imaginary display gives kImpedance +
  // kRealImag.
  r.ModeCode = (s.ImpedanceMode ? FrqFileRequest::kImpedance : 0) +
               (s.RealImagDisplay ? FrqFileRequest::kRealImag : 0);
  return r;
}

FrqFileMaker::FrqFileMaker(FrqComputation& frq, const FrqFileRequest& request,
                           FrqFileContext context)
    : frq_(frq), request_(request), context_(std::move(context)) {
  // Decades are clamped to 0..14, so a log grid has 3 to 703 points. For example, start -1 and
  // stop 2 give 3 decades and 153 points: the two ends plus 151 from the start decade to the stop
  // decade.
  const int decades = std::clamp(request_.StopExponent - request_.StartExponent, 0, 14);
  point_count_ = request_.LogSweep ? decades * kPointsPerDecade + 3 : kLinearPoints;
  start_decade_hz_ = std::pow(10.0, request_.StartExponent);
  stop_decade_hz_ = std::pow(10.0, request_.StopExponent);
  for (int k = 0; k < kChannels; ++k) {
    re_[k].assign(static_cast<size_t>(point_count_), 0.0);
    im_[k].assign(static_cast<size_t>(point_count_), 0.0);
  }
}

double FrqFileMaker::Frequency(int j) const {
  // Point 0 and the last point are the fixed ends; points 1 to n-2 carry the sweep.
  if (j <= 0) return kLowestHz;
  if (j >= point_count_ - 1) return kHighestHz;
  if (request_.LogSweep) {
    // Point 1 is the start decade and every 50 points add a decade, so with 153 points, point 151
    // lands exactly on the stop decade.
    return std::exp((j - 1) * std::numbers::ln10 / kPointsPerDecade) * start_decade_hz_;
  }
  if (j == 1) return std::max(request_.LinearStart, kLowestHz);
  // Points 1 to 501 of the 503 split the linear range into 500 steps, with point 501 at
  // LinearStop; point 1 is raised to kLowestHz when LinearStart is below it.
  return request_.LinearStart +
         (j - 1) * (request_.LinearStop - request_.LinearStart) / (point_count_ - 3);
}

double FrqFileMaker::StartHz() const {
  return request_.LogSweep ? start_decade_hz_ : std::max(request_.LinearStart, kLowestHz);
}

double FrqFileMaker::EndHz() const {
  return request_.LogSweep ? stop_decade_hz_ : request_.LinearStop;
}

bool FrqFileMaker::Measurable(int channel) const {
  // A channel counts only when its entry in the request's probe table is nonzero; index 0 is never
  // a channel.
  return channel >= 1 && channel <= kChannels &&
         channel < static_cast<int>(request_.ProbeNodes.size()) &&
         request_.ProbeNodes[channel] != 0;
}

bool FrqFileMaker::Solvable() const { return !frq_.TooLarge() && AcSystem::Fits(frq_.NodeCount()); }

std::span<const double> FrqFileMaker::Re(int channel) const {
  return channel >= 1 && channel <= kChannels ? std::span<const double>(re_[channel - 1])
                                              : std::span<const double>();
}

std::span<const double> FrqFileMaker::Im(int channel) const {
  return channel >= 1 && channel <= kChannels ? std::span<const double>(im_[channel - 1])
                                              : std::span<const double>();
}

void FrqFileMaker::Sweep(const std::function<void(const Texts&)>& changed) {
  auto tell = [&] {
    if (changed) changed(texts_);
  };
  bool any = false;
  for (int k = 1; k <= kChannels; ++k) any = any || Measurable(k);
  // Nothing is swept in this case and sweep_done_ stays false, so Ok answers with the not-finished
  // box.
  if (!any || !Solvable()) {
    // A model too large to solve is not swept; its OK then says the
    // analysis did not finish.
    texts_.Status = std::string(Solvable() ? text::kNotMeasurable : text::kNotFinished);
    texts_.Range = texts_.Count = std::string(text::kNoValue);
    texts_.Instruction = std::string(text::kPressCancel);
    tell();
    return;
  }
  texts_.Status = std::string(text::kMeasuring);
  tell();
  const int n = point_count_;
  // Progress is reported every tenth of the inner points. For example, 153 points give a step of
  // 15, and point 15 shows 15*100/150 = 10%; the n > 3 test keeps the divisor above zero.
  const int step = std::max((n - 2) / 10, 1);
  const auto node_of = [&](int k) { return request_.ProbeNodes[k]; };
  const auto in_solution = [&](int32_t node) {
    return node >= 0 && node < static_cast<int>(request_.Re.size()) &&
           node < static_cast<int>(request_.Im.size());
  };
  for (int j = 0; j < n; ++j) {
    if (j >= 1 && j <= n - 2 && j % step == 0 && n > 3) {
      texts_.Status = std::string(text::kProgress) + std::to_string(j * 100 / (n - 3)) +
                      std::string(text::kProgressEnd);
      tell();
    }
    const double f = Frequency(j);
    if (request_.Impedance()) {
      // A probe whose code has zero low 16 bits is skipped and keeps impedance zero; the others
      // take the negated value at the test index in the upper 16 bits. All probes are solved
      // before any impedance is stored into the probe nodes.
      std::array<std::complex<double>, kChannels + 1> z{};
      for (int k = 1; k <= kChannels; ++k) {
        const int code = frq_.TargetImpedanceProbe(k);
        if ((code & 0xFFFF) == 0) continue;
        frq_.SolveAt(f);
        const int test = code >> 16;
        if (in_solution(test)) z[k] = -std::complex<double>(request_.Re[test], request_.Im[test]);
      }
      for (int k = 1; k <= kChannels; ++k) {
        if (!Measurable(k) || !in_solution(node_of(k))) continue;
        request_.Re[node_of(k)] = z[k].real();
        request_.Im[node_of(k)] = z[k].imag();
      }
    } else {
      frq_.SolveAt(f);
    }
    // Each channel's value at point j is copied from its node; a channel whose node lies outside
    // the solution keeps the zero set by the constructor.
    for (int k = 1; k <= kChannels; ++k) {
      const int32_t node = node_of(k);
      if (!in_solution(node)) continue;
      re_[k - 1][j] = request_.Re[node];
      im_[k - 1][j] = request_.Im[node];
    }
  }
  // Only a completed sweep fills the range and count texts and sets sweep_done_.
  texts_.Range = Hz(StartHz()) + "Hz - " + Hz(EndHz()) + "Hz";
  texts_.Count = std::to_string(n);
  texts_.Instruction = std::string(text::kReady);
  sweep_done_ = true;
  tell();
}

std::string FrqFileMaker::CaptionCircuitName() const {
  const std::string& caption = context_.MainCaption;
  const size_t open = caption.rfind('<');
  const size_t close = open == std::string::npos ? std::string::npos : caption.find('>', open);
  // No '<', no '>' after it, or an empty "<>" all give the placeholder name.
  if (close == std::string::npos || close == open + 1) {
    return platform::Utf8ToCp932(kNoCircuitName);
  }
  // From the blank after "<" up to the character before ">", which is left
  // out.
  return platform::Utf8ToCp932(caption.substr(open + 1, close - open - 2));
}

std::string FrqFileMaker::DefaultFileName() const {
  const std::string& caption = context_.MainCaption;
  const size_t open = caption.rfind('<');
  // Without '<', the chooser is offered a pattern rather than a name.
  if (open == std::string::npos) return "*.txt";
  std::string name = caption.substr(open + 1);
  if (!name.empty() && name.front() == ' ') name.erase(name.begin());
  const size_t dot = name.rfind('.');
  // For example, "App < ab.asc >" loses its one leading blank and is cut at the last dot, giving
  // ab.txt.
  if (dot != std::string::npos) {
    name.erase(dot);
  } else {
    // No extension to replace: the name as it stands.
    const size_t close = name.find('>');
    // For example, "App < circuit >" gives circuit.txt.
    if (close != std::string::npos) name.erase(close);
    while (!name.empty() && name.back() == ' ') name.pop_back();
  }
  return name + ".txt";
}

FrqResponseData FrqFileMaker::ResponseData(const std::array<bool, kChannels>& checked) {
  FrqResponseData d;
  d.PointCount = point_count_;
  for (int j = 0; j < point_count_; ++j) d.Frequencies.push_back(Frequency(j));
  d.StartHz = StartHz();
  d.EndHz = EndHz();
  d.LogSweep = request_.LogSweep != 0;
  d.Impedance = request_.Impedance();
  d.RealImag = request_.RealImag();
  d.MagnitudeScale = context_.MagnitudeScale;
  d.DigitalFilter = context_.DigitalFilter;
  d.CircuitName = CaptionCircuitName();
  for (int k = 1; k <= kChannels; ++k) {
    // Only ticked channels that also have a probe node are written, in channel order.
    if (checked[k - 1] && Measurable(k)) d.Channels.push_back({k, re_[k - 1], im_[k - 1]});
  }
  return d;
}

std::filesystem::path FrqFileMaker::SaveFolder() const {
  // The chooser proposes a file there: the folder is made when missing,
  // the documents folder with it.
  if (!context_.DocumentFolder.empty()) {
    const std::filesystem::path folder = context_.DocumentFolder / kFrqFolder;
    // When the subfolder cannot be created, the documents folder is used instead.
    if (platform::CreateFolderTree(folder)) return folder;
  }
  const std::filesystem::path documents = platform::DocumentsFolder();
  platform::CreateFolderTree(documents);
  return documents;
}

FrqFileMaker::OkOutcome FrqFileMaker::Ok(const std::array<bool, kChannels>& checked,
                                         const void* owner) {
  // An unfinished sweep ends the dialog with kCancelled; the later refusals return kStay so the
  // user can try again.
  if (!sweep_done_) {
    platform::MessageBox(owner, text::kNotFinished, text::kWriteErrorCaption);
    return OkOutcome::kCancelled;
  }
  bool any = false;
  for (int k = 1; k <= kChannels; ++k) any = any || (checked[k - 1] && Measurable(k));
  if (!any) {
    platform::MessageBox(owner, text::kNoChannel, text::kWriteErrorCaption);
    return OkOutcome::kStay;
  }
  platform::FileChooserRequest ask;
  ask.save = true;
  ask.filter = std::string(text::kFileFilter);
  ask.folder = SaveFolder();
  ask.initial_name = DefaultFileName();
  const std::optional<std::filesystem::path> chosen = platform::ChooseFile(owner, ask);
  if (!chosen) return OkOutcome::kStay;
  const std::filesystem::path& path = *chosen;
  const std::string shown = path.string();
  std::error_code ec;
  // An error from exists counts as no file, so no overwrite question is asked.
  if (std::filesystem::exists(path, ec)) {
    const std::string question =
        std::string(text::kFileName) + shown + "\n" + std::string(text::kOverwrite);
    if (platform::MessageBox(owner, question, text::kOverwriteCaption,
                             platform::kMbYesNo | platform::kMbIconExclamation) !=
        platform::kIdYes) {
      return OkOutcome::kStay;
    }
  }
  // The form is read from the chosen name only after any overwrite question; a name that is
  // neither .txt nor .frq is refused here.
  const FileForm form = FormOf(path);
  if (form == FileForm::kNone) {
    platform::MessageBox(owner,
                         std::string(text::kFileName) + shown + std::string(text::kWrongExtension),
                         text::kNameErrorCaption);
    return OkOutcome::kStay;
  }
  const FrqResponseData data = ResponseData(checked);
  // The text form with real/imaginary display at magnitude scale 0 asks a yes/no question first
  // and writes only on yes.
  if (form == FileForm::kText && data.RealImag && data.MagnitudeScale == 0 &&
      platform::MessageBox(owner, text::kSignsLost, text::kCaption,
                           platform::kMbYesNo | platform::kMbIconExclamation) != platform::kIdYes) {
    return OkOutcome::kStay;
  }
  std::vector<uint8_t> bytes;
  if (form == FileForm::kText) {
    const std::string table = FrqResponseText(data);
    bytes.assign(table.begin(), table.end());
  } else {
    bytes = FrqResponseFile(data);
  }
  // Replaced whole or not at all: a failed write leaves an existing file as
  // it was.
  const bool written = platform::WriteFileAtomically(path, bytes);
  if (!written) {
    platform::MessageBox(owner,
                         std::string(text::kFileName) + shown + std::string(text::kCannotWrite),
                         text::kWriteErrorCaption);
    return OkOutcome::kStay;
  }
  // kClosed is returned only after a successful write, once the written file has been opened by
  // its path.
  platform::OpenDocument(shown);
  return OkOutcome::kClosed;
}

}  // namespace zb
