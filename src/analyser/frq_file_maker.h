#pragma once
// The response-file maker behind the analyser's MakeFile button: its own
// sweep of the analyser's AC model at 50 points per decade (or 501 linear
// points) between two end points at 1e-6 Hz and 1e11 Hz, the texts its
// dialog shows, and the checks and the writing of OK. The dialog only shows
// the texts and the check boxes.
#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analyser/frq_file_request.h"
#include "analyser/frq_response_data.h"

namespace zb {

class FrqComputation;

// What the maker reads of the program beyond the request.
struct FrqFileContext {
  // The main window's title, UTF-8; it names the circuit between "<" and ">".
  std::string MainCaption;
  // Where "FrqData" lies; empty when the user has no such folder.
  std::filesystem::path DocumentFolder;
  int MagnitudeScale = 0;  // the analyser's, when the file is written
  bool DigitalFilter = false;
};

class FrqFileMaker {
 public:
  static constexpr int kChannels = 4;

  // The statics of the dialog (UTF-8): the status, the frequency range,
  // the point count and the instruction.
  struct Texts {
    std::string Status;
    std::string Range;
    std::string Count;
    std::string Instruction;
  };

  enum class OkOutcome {
    kStay,       // refused: the dialog stays open
    kClosed,     // the file is written
    kCancelled,  // nothing to write: the dialog closes as cancelled
  };

  FrqFileMaker(FrqComputation& frq, const FrqFileRequest& request, FrqFileContext context);

  // N: 50 points per decade plus three, or 503 for a linear sweep.
  int PointCount() const { return point_count_; }
  // Point j's frequency.
  double Frequency(int j) const;

  // The sweep, once. `changed` is told each new status text (the progress)
  // while the sweep runs.
  void Sweep(const std::function<void(const Texts&)>& changed = {});
  bool SweepDone() const { return sweep_done_; }
  // Channel 1..4 has a probe, so its check box may be checked.
  bool Measurable(int channel) const;
  const Texts& texts() const { return texts_; }

  std::span<const double> Re(int channel) const;
  std::span<const double> Im(int channel) const;

  // OK with the channels checked (1..4 at 0..3): the checks, the save
  // dialog, the overwrite question, the extension, the writing and the
  // opening of the file, each refusal through a message box owned by
  // `owner`.
  OkOutcome Ok(const std::array<bool, kChannels>& checked, const void* owner);

  // The name the save dialog offers: the circuit's name from the title with
  // ".txt" in place of its extension.
  std::string DefaultFileName() const;
  // The circuit's name as the text file's first line shows it (CP932).
  std::string CaptionCircuitName() const;
  // The file's content for the checked channels.
  FrqResponseData ResponseData(const std::array<bool, kChannels>& checked);
  double StartHz() const;
  double EndHz() const;

 private:
  // The model the analyser can solve: not too large, and its matrix fits.
  bool Solvable() const;
  // "FrqData" below the document folder, else the user's documents folder;
  // made when missing.
  std::filesystem::path SaveFolder() const;

  FrqComputation& frq_;
  FrqFileRequest request_;
  FrqFileContext context_;
  int point_count_ = 0;
  double start_decade_hz_ = 1.0;  // 10^START
  double stop_decade_hz_ = 1.0;   // 10^STOP
  std::array<std::vector<double>, kChannels> re_;
  std::array<std::vector<double>, kChannels> im_;
  bool sweep_done_ = false;
  Texts texts_;
};

}  // namespace zb
