#pragma once
// The rules of the signal generator dialog: nine working lines (one per
// waveform) copied from the application's tables, the waveform that drives
// the circuit, voltage or current output, the signal file of "ext" and the
// one-click step. The dialog window only shows the controls and forwards
// their events and timers here.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "common/dialog_controls.h"
#include "model/circuit_model.h"
#include "platform/file_chooser.h"
#include "sources/source_dialog_context.h"
#include "sources/source_line.h"
#include "sources/wave_format.h"

namespace zb {

// Kinds in line order, as indexes into the working lines.
inline constexpr int kLineSin = 0, kLineCos = 1, kLinePulse = 2, kLineTria = 3, kLineRmpu = 4,
                     kLineRmpd = 5, kLineExt = 6, kLineImp = 7, kLineNoise = 8;
inline constexpr int kSourceKinds = 9;

class SigGenRules {
 public:
  // `part_index` names a generator of `model`; `owner` owns the message boxes.
  SigGenRules(DialogControls& controls, CircuitModel& model, int part_index,
              SourceDialogContext context, const void* owner);

  // False when the part is no generator numbered 1..8 (a box says why); the
  // dialog then does not open.
  bool CanOpen() const;
  // Fills every control.
  void Open();

  // A waveform radio (3061 ... 3028) was chosen.
  void ChooseWaveform(int radio);
  // A group's check box (3046, 3045, 3044, 3043, 3041, 3042) was clicked.
  void ClickGroupBox(int box);
  // 3030 or 3031.
  void ChooseOutput(int radio);
  // 3025 or 3022.
  void ClickChannelBox(int box);

  // "ﾌｧｲﾙ読み込み": what to ask the file chooser, then the chosen file.
  platform::FileChooserRequest SignalFileRequest() const;
  void LoadSignalFile(const std::filesystem::path& file);
  // "接続終了".
  void Disconnect();

  // Timer 100: the one-click radios for the active waveform and the value.
  void OnStepTimer();
  // The up-down control of 3068: +1 or -1, shown at once.
  void StepPosition(int delta);

  // True when everything was stored and the dialog closes with 1.
  bool Ok();
  // Puts the generator's input slot back as it was when the dialog opened.
  void Cancel();

  // The one-click value shown in 3070 for `position_text`; `refused` when
  // the position cannot be taken.
  std::string OneClickValue(const std::string& position_text, bool& refused) const;

  const std::string& ActiveKind() const { return active_; }
  const std::string& FilePath() const { return file_path_; }
  const SourceLine& WorkingLine(int line) const { return work_[line]; }

 private:
  struct Group {
    int box_a, box_b;    // check boxes (0: none)
    int line_a, line_b;  // lines they show
    int t2, t3, t7, t4;  // edits (0: none)
  };
  static const Group* GroupOfLine(int line);
  int Slot() const;
  PartRecord& Part() const;
  std::string Field(int id) const;
  // The line that a group shows: its checked box's.
  int ShownLine(const Group& g) const;
  void WriteGroupFields(std::array<SourceLine, kSourceKinds>& lines, int line) const;
  void WriteCommonFields(std::array<SourceLine, kSourceKinds>& lines, int line) const;
  void FillGroup(int line, bool active);
  void ShowUnits(bool current);
  void ResetFileFields();
  void ShowSoundFile(const WaveFormat& f, bool was_text);
  void ShowTextFile(const WaveFormat& f, bool take_output);
  int ChannelValue() const;
  // The working lines with every group and the active line written.
  std::array<SourceLine, kSourceKinds> WrittenLines() const;
  std::string ExtLine(const std::array<SourceLine, kSourceKinds>& lines) const;
  bool FrequencyMode() const;
  void ShowRefusal(std::string_view text) const;

  DialogControls& c_;
  CircuitModel& model_;
  int part_index_;
  SourceDialogContext ctx_;
  const void* owner_;

  std::array<SourceLine, kSourceKinds> work_;
  std::string active_;
  std::string file_path_;
  bool stereo_ = false;
  // The input slot's file when the dialog opened, for Cancel.
  std::string opened_file_;
};

// Line index of a kind word, -1 for none of the nine.
int SourceLineIndex(std::string_view kind);

}  // namespace zb
