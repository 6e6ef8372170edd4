#pragma once
// The rules of the digital-filter designer: a working copy of one filter's
// record, the designed coefficients and their response, the display state
// of the two graphs, the scroll bars' ladders, the edits with their clamps
// and the three-second poll, and the three file operations. The dialog
// window shows the controls, forwards their events here and draws the
// graphs from what these rules hold.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/dialog_controls.h"
#include "common/fir_design.h"
#include "common/graph_layout.h"
#include "common/response_curve.h"
#include "partdlg/filter_dialog_context.h"
#include "partdlg/frq_response_import.h"
#include "schematic/part_dialog_factory.h"

namespace zb {

// What the rules need of the window beyond its edits, radios and checks.
class FilterDesignView {
 public:
  virtual ~FilterDesignView() = default;
  // Puts a scroll bar's thumb (the bar holds it within its range).
  virtual void SetBarPosition(int bar, int position) = 0;
  // The upper graph (characteristic) or the lower one (coefficients) is to
  // be drawn again.
  virtual void CharacteristicChanged() = 0;
  virtual void CoefficientsChanged() = 0;
  // Width of the upper graph in pixels.
  virtual int CharacteristicWidth() const = 0;
};

class MakeDfRules {
 public:
  // Display modes and sources of the upper graph.
  static constexpr int kGainPhase = 0, kRealImag = 1;
  static constexpr int kResponse = 0, kTarget = 1;

  // `work` holds point_count samples in each array; the rules edit only it.
  // `owner` owns the message boxes and file dialogs.
  MakeDfRules(DialogControls& controls, FilterDesignView& view, FilterDesignWork& work,
              FilterDialogContext context, const void* owner);

  // Fills the controls and designs (the set-up).
  void Open();

  // Optionally designs, then sizes the coefficient graph's gain and shows it.
  void Redesign(bool redesign);
  // The response of the current coefficients, shown in the upper graph.
  void ShowCoefResponse();

  // Control events.
  void GainEditDone();
  void AutoGainClicked();
  void GainBarScrolled(int position);
  void RateEditDone();
  void RateBarScrolled(int position);
  void TapEditDone();
  void TapBarScrolled(int position);
  void ChooseWindow(int radio);
  void ChooseDisplay(int radio);
  void ShowResponseClicked();
  void ShowTargetClicked();
  // Timer 20: typed values take effect without leaving their edit.
  void Poll();
  // OK: 1 when the design changed, else 2.
  int OkResult() const { return changed_ ? 1 : 2; }

  // The file buttons; the chooser is asked when a response file holds
  // several channels.
  void LoadFrequencyFile(const ChannelChooser& choose);
  void SaveTapFile();
  void LoadTapFile();

  // What the graphs show.
  bool Changed() const { return changed_; }
  int DisplayMode() const { return display_mode_; }
  int Source() const { return source_; }
  bool AutoGain() const { return auto_gain_; }
  double Gain() const { return gain_; }
  std::int32_t TapCount() const { return work_.record.tap_count; }
  std::span<const double> CoefficientsRe() const { return coef_re_; }
  std::span<const double> CoefficientsIm() const { return coef_im_; }
  // The coefficients as the graph routine takes them.
  FirWork CoefficientWork() { return {TapCount(), coef_re_, coef_im_}; }
  // The curve the upper graph shows (its arrays may take the 1e-20 of a
  // zero point while it is drawn).
  ResponseCurve ShownCurve();
  // The upper graph's axes for the shown curve, with the kept scale.
  GraphAxes ShownAxes(const IntRect& graph) const;
  // The phase (or imaginary) curve is drawn for real and imaginary parts
  // and for odd filter kinds.
  bool PhaseGrid() const;
  // The value axis the upper graph chose, kept for the next drawing.
  void KeepScale(double top_value, double per_division);
  const std::filesystem::path& CharacteristicFile() const { return characteristic_file_; }
  const FilterDesignWork& Work() const { return work_; }

 private:
  // The working copy's characteristic as a curve over its own arrays.
  ResponseCurve TargetCurve();
  void ShowGain();
  void ShowRate();
  void ShowTaps();
  void CheckRadios();
  // A typed value as the edit shows it, so that a value read back from its
  // own text counts as unchanged.
  double ShownRate() const;
  double ShownGain() const;
  void TakeRate(double rate);
  void TakeTaps(std::int32_t taps);
  void TakeGain(double gain);
  double EditRate() const;
  std::int32_t EditTaps() const;
  double EditGain() const;
  void SetDecades();
  void Remember(const std::filesystem::path& file);

  DialogControls& c_;
  FilterDesignView& view_;
  FilterDesignWork& work_;
  FilterDialogContext ctx_;
  const void* owner_;

  bool changed_ = false;
  int display_mode_ = kGainPhase;
  int source_ = kTarget;
  bool auto_gain_ = true;
  double gain_ = 1.0;
  double scale_top_ = 40.0;
  double scale_division_ = 20.0;
  std::vector<double> coef_re_;
  std::vector<double> coef_im_;
  std::vector<double> response_re_;
  std::vector<double> response_im_;
  ResponseCurve response_;
  std::filesystem::path characteristic_file_;
};

}  // namespace zb
