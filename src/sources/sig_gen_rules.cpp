/*
 * Holds nine working source lines, one per waveform, copied from the generator's table slot at
 * Open, edits them through the dialog's controls, and stores them back together with the part's
 * value text on OK. Waveforms that share edits form groups (sine/cosine, pulse/triangle, ramp
 * up/down, and the single-line impulse and noise groups). A group's check box chooses which line
 * its edits show, and switching first writes the edits back into the line being hidden. The active
 * waveform, named by the first word of the value text, also owns the period and offset edits.
 * WrittenLines merges the controls into a copy of the working lines for both the one-click preview
 * and Ok, and Cancel puts back the sound input slot's file as it was at Open.
 */
#include "sources/sig_gen_rules.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "model/generator_lines.h"
#include "model/limits.h"
#include "model/record_text.h"
#include "model/signal_file_name.h"
#include "model/value_text_steps.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "sources/sound.h"
#include "sources/source_ids.h"
#include "sources/source_messages.h"

namespace zb {

namespace id = source_id;

namespace {

constexpr std::string_view kUnspecified = "未指定";
constexpr std::string_view kRateLabelText = "･ｻﾝﾌﾟﾘﾝｸﾞ周波数";
constexpr std::string_view kPointsLabelText = "･信号定義数";
constexpr std::string_view kBitTimeLabelText = "･ｻﾝﾌﾟﾘﾝｸﾞ周期";
// Working ext line that Disconnect installs in place of the file's line.
constexpr std::string_view kNoFileExtLine = "ext 0 -1 0 1 0 0 0";
constexpr std::string_view kSoundFilter = "ｻｳﾝﾄﾞﾌｧｲﾙ (*.wav)|*.wav|信号ﾌｧｲﾙ (*.txt)|*.txt|";
constexpr std::string_view kTextFilter = "信号ﾌｧｲﾙ (*.txt)|*.txt|ｻｳﾝﾄﾞﾌｧｲﾙ (*.wav)|*.wav|";
// A current from a signal text file is marked by a factor near 1e50.
constexpr double kCurrentMarkLimit = 1e24;
// Multiplied into a marked factor to get the plain current value back.
constexpr double kCurrentUnmark = 1e-50;
// Shown and stored instead of a stepped sine frequency that is not above zero.
constexpr double kLowestFrequency = 1e-6;

// Waveform radios in line order.
constexpr int kRadios[kSourceKinds] = {id::kRadioSin,  id::kRadioCos,  id::kRadioPulse,
                                       id::kRadioTria, id::kRadioRmpu, id::kRadioRmpd,
                                       id::kRadioExt,  id::kRadioImp,  id::kRadioNoise};

struct GroupTable {
  int box_a, box_b, line_a, line_b, t2, t3, t7, t4;
};

// Pulse, triangle, ramp up and ramp down: the lines whose times are stepped in frequency mode.
bool IsTimedLine(int line) { return line >= kLinePulse && line <= kLineRmpd; }
// Lines for which the timer forces the one-click step back to output mode.
bool IsUnsteppedLine(int line) {
  return line == kLineExt || line == kLineImp || line == kLineNoise;
}

std::string Format(double value, int digits) {
  return FormatSiValue(value, kKindGenerator, digits);
}

// The 64-byte buffer truncates any longer snprintf output.
std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

int SourceLineIndex(std::string_view kind) { return FindGeneratorTable(kind); }

// The group table is static, so the returned pointer stays valid. The ext line is in no group and
// gets nullptr. Impulse and noise have no check boxes (box_a 0), and both of their line members
// name the same line.
const SigGenRules::Group* SigGenRules::GroupOfLine(int line) {
  static const Group kGroups[] = {
      {id::kBoxSin, id::kBoxCos, kLineSin, kLineCos, id::kSinStart, id::kSinFreq, id::kSinPhase,
       id::kSinOut},
      {id::kBoxPulse, id::kBoxTria, kLinePulse, kLineTria, id::kPulseRise, id::kPulseFall,
       id::kPulseHold, id::kPulseOut},
      {id::kBoxRmpu, id::kBoxRmpd, kLineRmpu, kLineRmpd, id::kRampStart, id::kRampEnd,
       id::kRampHold, id::kRampOut},
      {0, 0, kLineImp, kLineImp, id::kImpStart, 0, 0, id::kImpOut},
      {0, 0, kLineNoise, kLineNoise, id::kNoiseStart, 0, 0, id::kNoiseOut},
  };
  for (const Group& g : kGroups) {
    if (g.line_a == line || g.line_b == line) return &g;
  }
  return nullptr;
}

SigGenRules::SigGenRules(DialogControls& controls, CircuitModel& model, int part_index,
                         SourceDialogContext context, const void* owner)
    : c_(controls), model_(model), part_index_(part_index), ctx_(context), owner_(owner) {}

// Checks the part index, the generator kind, a slot in 0..kMaxGenerators-1, and that both context
// pointers are set; a message box is shown only on failure.
bool SigGenRules::CanOpen() const {
  const bool ok = part_index_ >= 0 && part_index_ < model_.PartCount &&
                  model_.Parts[part_index_].kind == kKindGenerator && Slot() >= 0 &&
                  Slot() < kMaxGenerators && ctx_.lines && ctx_.sound;
  if (!ok) {
    platform::MessageBox(owner_, source_text::kNoGeneratorSlot, source_text::kParamCaption);
  }
  return ok;
}

// Generator numbered 1 uses slot 0; a part index out of range gives -1.
int SigGenRules::Slot() const {
  if (part_index_ < 0 || part_index_ >= model_.PartCount) return -1;
  return model_.Parts[part_index_].DesignatorNumber() - 1;
}

PartRecord& SigGenRules::Part() const { return model_.Parts[part_index_]; }

std::string SigGenRules::Field(int control) const { return FieldFromEdit(c_.Text(control)); }

// An unboxed group always shows its single line. A boxed group shows the line of its checked box,
// or -1 when neither box is checked.
int SigGenRules::ShownLine(const Group& g) const {
  if (g.box_a == 0) return g.line_a;
  if (c_.Checked(g.box_a)) return g.line_a;
  return c_.Checked(g.box_b) ? g.line_b : -1;
}

// Copies the group's edits into fields 2, 3, 4 and 7 and the shared resistance edit into field 1.
// A field whose group has no edit is written as "0", and a line outside any group is left alone.
void SigGenRules::WriteGroupFields(std::array<SourceLine, kSourceKinds>& lines, int line) const {
  const Group* g = GroupOfLine(line);
  if (!g) return;
  SourceLine& l = lines[line];
  l.Complete();
  l.SetField(1, Field(id::kResistance));
  l.SetField(2, g->t2 ? Field(g->t2) : "0");
  l.SetField(3, g->t3 ? Field(g->t3) : "0");
  l.SetField(4, g->t4 ? Field(g->t4) : "0");
  l.SetField(7, g->t7 ? Field(g->t7) : "0");
}

// Period and offset go to fields 5 and 6 of the given line; -1, meaning no active line, writes
// nothing.
void SigGenRules::WriteCommonFields(std::array<SourceLine, kSourceKinds>& lines, int line) const {
  if (line < 0) return;
  SourceLine& l = lines[line];
  l.Complete();
  l.SetField(5, Field(id::kPeriod));
  l.SetField(6, Field(id::kOffset));
}

// Shows the working line's fields in the group's edits, with empty fields shown as "0" and zero
// control ids skipped. Period and offset are shown only when `active`, because those two edits
// belong to the active waveform alone.
void SigGenRules::FillGroup(int line, bool active) {
  const SourceLine& l = work_[line];
  auto show = [this, &l](int control, int t) {
    if (control) c_.SetText(control, l.Field(t).empty() ? "0" : l.Field(t));
  };
  if (const Group* g = GroupOfLine(line)) {
    show(g->t2, 2);
    show(g->t3, 3);
    show(g->t4, 4);
    show(g->t7, 7);
  }
  if (active) {
    show(id::kPeriod, 5);
    show(id::kOffset, 6);
  }
}

void SigGenRules::ShowUnits(bool current) {
  for (int unit : id::kUnitStatics) c_.SetText(unit, current ? "A" : "V");
}

// Sets the file details to dashes and disables both channel boxes; stereo_ is cleared so
// ClickChannelBox ignores clicks until a stereo file is shown.
void SigGenRules::ResetFileFields() {
  c_.SetText(id::kRateValue, "---");
  c_.SetText(id::kLength, "---");
  c_.SetText(id::kChannelText, "---");
  c_.SetText(id::kBitLength, "--");
  for (int box : {id::kChannelFirst, id::kChannelSecond}) {
    c_.SetChecked(box, false);
    c_.Enable(box, false);
  }
  stereo_ = false;
}

// `was_text` resets the ext output to "1", because a text file may have put its own factor there
// in ShowTextFile.
void SigGenRules::ShowSoundFile(const WaveFormat& f, bool was_text) {
  if (was_text) c_.SetText(id::kExtOut, "1");
  c_.SetText(id::kRateLabel, kRateLabelText);
  // Rate in kHz with three decimals: a rate of 44100 shows as "44.100".
  c_.SetText(id::kRateValue, Fixed("%6.3f", f.rate / 1000.0));
  c_.SetText(id::kRateUnit, "kHz");
  c_.SetText(id::kChannelFirst, "Lch");
  c_.SetText(id::kChannelSecond, "Rch");
  // Only a two-channel file enables the boxes, with the first channel preselected.
  stereo_ = f.channels == 2;
  c_.SetText(id::kChannelText, stereo_ ? "ｽﾃﾚｵ" : "ﾓﾉﾗﾙ");
  c_.SetChecked(id::kChannelFirst, stereo_);
  c_.SetChecked(id::kChannelSecond, false);
  c_.Enable(id::kChannelFirst, stereo_);
  c_.Enable(id::kChannelSecond, stereo_);
  // Length in seconds is data_count / (block_align x rate): 176400 with block_align 4 at 44100
  // gives 1. It is 0 when either divisor part is not positive.
  const double seconds =
      f.block_align > 0 && f.rate > 0.0 ? f.data_count / (f.block_align * f.rate) : 0.0;
  c_.SetText(id::kLength, Format(seconds, 6));
  c_.SetText(id::kBitLength, std::to_string(f.bits));
}

void SigGenRules::ShowTextFile(const WaveFormat& f, bool take_output) {
  // LoadSignalFile passes true and Open passes false, so reopening the dialog keeps the stored ext
  // output instead of the file's factor. A zero scale never changes the output.
  if (take_output && f.scale != 0.0) {
    double value = f.scale;
    // Example: a scale of 2e50 is above the limit, so it shows current with the value 2e50 x 1e-50
    // = 2.
    const bool current = std::fabs(value) > kCurrentMarkLimit;
    if (current) value *= kCurrentUnmark;
    c_.SetChecked(id::kCurrentOut, current);
    c_.SetChecked(id::kVoltageOut, !current);
    ShowUnits(current);
    c_.SetText(id::kExtOut, Format(value, 4));
  }
  // A free-form file shows its point count as the rate value. Otherwise the rate value is the bit
  // time 1/rate in seconds.
  const bool free_form = f.code == kWaveFormatFreeText;
  if (free_form) {
    c_.SetText(id::kRateLabel, kPointsLabelText);
    c_.SetText(id::kRateValue, Format(f.data_count, 4));
    c_.SetText(id::kRateUnit, "");
  } else {
    c_.SetText(id::kRateLabel, kBitTimeLabelText);
    c_.SetText(id::kRateValue, Format(f.rate > 0.0 ? 1.0 / f.rate : 0.0, 4));
    c_.SetText(id::kRateUnit, "s");
  }
  c_.SetText(id::kChannelFirst, "ch0");
  c_.SetText(id::kChannelSecond, "ch1");
  stereo_ = f.channels == 2;
  c_.SetText(id::kChannelText, stereo_ ? "2CH" : "1CH");
  c_.SetChecked(id::kChannelFirst, stereo_);
  c_.SetChecked(id::kChannelSecond, false);
  c_.Enable(id::kChannelFirst, stereo_);
  c_.Enable(id::kChannelSecond, stereo_);
  double length = f.rate;  // a free-form file's last time
  if (!free_form) {
    const int channels = f.channels > 0 ? f.channels : 1;
    // Length is samples per channel over the rate: 2000 values in 2 channels at 1000 give 1.
    length = f.rate > 0.0 ? (f.data_count / channels) / f.rate : 0.0;
  }
  c_.SetText(id::kLength, Format(length, 6));
  c_.SetText(id::kBitLength, free_form ? "---" : "1");
}

// Order matters here. The working lines are copied first, then the three pairs are reset to their
// first lines and filled. The active waveform is filled last, so it overrides those defaults and
// also gets period and offset. The slot's open file is kept for Cancel.
void SigGenRules::Open() {
  const int slot = Slot();
  c_.Enable(id::kChannelFirst, false);
  c_.Enable(id::kChannelSecond, false);
  for (int t = 0; t < kSourceKinds; ++t) {
    work_[t] = SourceLine::Parse(ctx_.lines->Line(t, slot));
  }
  opened_file_ = ctx_.sound->IsSlotOpen(slot) ? ctx_.sound->GetFileName(slot) : std::string();

  for (int radio : kRadios) c_.SetChecked(radio, false);
  c_.SetChecked(id::kVoltageOut, false);
  c_.SetChecked(id::kCurrentOut, false);
  FillGroup(kLineImp, false);
  FillGroup(kLineNoise, false);
  for (const auto& [on, off] : {std::pair{id::kBoxSin, id::kBoxCos},
                                {id::kBoxPulse, id::kBoxTria},
                                {id::kBoxRmpu, id::kBoxRmpd}}) {
    c_.SetChecked(on, true);
    c_.SetChecked(off, false);
  }
  FillGroup(kLineSin, false);
  FillGroup(kLinePulse, false);
  FillGroup(kLineRmpu, false);

  const SourceLine& ext = work_[kLineExt];
  c_.SetText(id::kResistance, ext.Field(1).empty() ? "0" : ext.Field(1));
  // Ext field 1 is the resistance shared by every line, and field 4 is the ext output.
  c_.SetText(id::kExtOut, ext.Field(4).empty() ? "0" : ext.Field(4));
  c_.SetText(id::kRateLabel, kRateLabelText);
  c_.SetText(id::kRateUnit, "kHz");
  c_.SetText(id::kChannelFirst, "Lch");
  c_.SetText(id::kChannelSecond, "Rch");

  const std::string channel(ext.Field(2));
  file_path_.clear();
  c_.SetText(id::kFileName, kUnspecified);
  ResetFileFields();
  // An ext channel field of "-1" means no file, so the slot's name is not asked for.
  const std::string name = channel != "-1" ? ctx_.sound->GetFileName(slot) : std::string();
  if (!name.empty()) {
    c_.SetText(id::kFileName, FileNameOf(name));
    WaveFormat f = EmptyWaveFormat();
    ctx_.sound->GetFormat(f, slot, kSoundInput);
    // A name without an extension is shown but is not kept in file_path_, and no format details
    // are shown for it.
    if (std::filesystem::path(name).has_extension()) {
      file_path_ = name;
      if (f.data_count != 0) {
        if (f.IsTextFile()) {
          ShowTextFile(f, false);
        } else {
          ShowSoundFile(f, false);
        }
        // The stored channel "2" selects the second box; any other value selects the first.
        if (stereo_) {
          c_.SetChecked(id::kChannelFirst, channel != "2");
          c_.SetChecked(id::kChannelSecond, channel == "2");
        }
      }
    }
  }

  const bool current = Part().variant != 0;
  c_.SetChecked(current ? id::kCurrentOut : id::kVoltageOut, true);
  ShowUnits(current);

  const GeneratorValueText value = GeneratorValueText::Split(RecordText(Part().value_text));
  const std::vector<std::string_view> words = SplitTokens(value.line, " ");
  // The first word of the value line names the active waveform; an empty text leaves no waveform
  // active.
  active_ = words.empty() ? std::string() : std::string(words[0]);
  c_.SetText(id::kStepPosition, value.position.empty() ? "0" : value.position);
  c_.SetText(id::kStepWidth, value.step.empty() ? "0" : value.step);
  // Only a flag of exactly "1" selects frequency mode; anything else, including a missing flag,
  // selects output mode.
  const bool frequency = value.flag == "1";
  c_.SetChecked(id::kStepFrequency, frequency);
  c_.SetChecked(id::kStepOutput, !frequency);

  int active = SourceLineIndex(active_);
  // A first word that is no known kind but starts with "nois" is still taken as noise.
  if (active < 0 && active_.starts_with("nois")) active = kLineNoise;
  if (active >= 0) {
    c_.SetChecked(kRadios[active], true);
    const Group* g = GroupOfLine(active);
    if (g && g->box_a) {
      const bool first = g->line_a == active;
      c_.SetChecked(first ? g->box_a : g->box_b, true);
      c_.SetChecked(first ? g->box_b : g->box_a, false);
    }
    FillGroup(active, true);
  }
  // Frequency steps need a waveform that has a frequency or times.
  c_.Enable(id::kStepFrequency, active >= 0 && !IsUnsteppedLine(active));
  bool refused = false;
  // The refusal flag is ignored here; only StepPosition acts on it.
  c_.SetText(id::kStepValue, OneClickValue(c_.Text(id::kStepPosition), refused));
}

// An unknown radio id is ignored, and picking the already active kind only resets the radios.
// Otherwise the previous active line gets its period and offset back first. It gets its group
// fields only when the edits still show it, because otherwise they hold the partner line's values.
void SigGenRules::ChooseWaveform(int radio) {
  int line = -1;
  for (int t = 0; t < kSourceKinds; ++t) {
    if (kRadios[t] == radio) line = t;
  }
  if (line < 0) return;
  for (int t = 0; t < kSourceKinds; ++t) c_.SetChecked(kRadios[t], t == line);
  const std::string kind(kGeneratorWaveforms[line]);
  if (kind == active_) return;
  const int previous = SourceLineIndex(active_);
  if (previous >= 0) {
    WriteCommonFields(work_, previous);
    const Group* g = GroupOfLine(previous);
    if (g && (g->box_a == 0 || ShownLine(*g) == previous)) WriteGroupFields(work_, previous);
  }
  active_ = kind;
  const Group* g = GroupOfLine(line);
  if (g && g->box_a) {
    const bool first = g->line_a == line;
    c_.SetChecked(first ? g->box_a : g->box_b, true);
    c_.SetChecked(first ? g->box_b : g->box_a, false);
    FillGroup(line, true);
  } else {
    // Ext, impulse and noise have no box to switch, so only period and offset are loaded. The
    // impulse and noise edits already show their own lines.
    c_.SetText(id::kPeriod, work_[line].Field(5).empty() ? "0" : work_[line].Field(5));
    c_.SetText(id::kOffset, work_[line].Field(6).empty() ? "0" : work_[line].Field(6));
  }
}

// Only the three boxed groups are searched; any other id is ignored. Clicking the unchecked box
// saves the partner line from the edits, swaps the checks and loads the clicked line. Period and
// offset are not loaded, since they belong to the active waveform.
void SigGenRules::ClickGroupBox(int box) {
  const Group* g = nullptr;
  for (int line : {kLineSin, kLinePulse, kLineRmpu}) {
    const Group* candidate = GroupOfLine(line);
    if (candidate->box_a == box || candidate->box_b == box) g = candidate;
  }
  if (!g) return;
  const bool first = g->box_a == box;
  const int partner = first ? g->box_b : g->box_a;
  if (c_.Checked(partner)) {
    WriteGroupFields(work_, first ? g->line_b : g->line_a);
    c_.SetChecked(box, true);
    c_.SetChecked(partner, false);
    FillGroup(first ? g->line_a : g->line_b, false);
  } else {
    c_.SetChecked(box, true);  // the checked box stays checked
  }
}

void SigGenRules::ChooseOutput(int radio) {
  const bool current = radio == id::kCurrentOut;
  c_.SetChecked(id::kCurrentOut, current);
  c_.SetChecked(id::kVoltageOut, !current);
  ShowUnits(current);
}

// In stereo the two boxes act like radios. With a mono file nothing changes.
void SigGenRules::ClickChannelBox(int box) {
  const int other = box == id::kChannelFirst ? id::kChannelSecond : id::kChannelFirst;
  if (stereo_) {
    c_.SetChecked(box, true);
    c_.SetChecked(other, false);
  }
}

// The text filter comes first when the current path ends in ".txt" in any case. The folder is the
// signal folder when it is absolute, or that folder under the document folder when it is relative,
// and the document folder when there is none.
platform::FileChooserRequest SigGenRules::SignalFileRequest() const {
  platform::FileChooserRequest r;
  const bool text =
      file_path_.size() >= 4 &&
      EqualsAsciiNoCase(std::string_view(file_path_).substr(file_path_.size() - 4), ".txt");
  r.filter = std::string(text ? kTextFilter : kSoundFilter);
  r.initial_name = file_path_.empty() ? std::string("*.wav") : FileNameOf(file_path_);
  std::filesystem::path folder = ctx_.document_folder;
  if (ctx_.signal_folder) {
    folder = ctx_.signal_folder->is_absolute() ? *ctx_.signal_folder
                                               : ctx_.document_folder / *ctx_.signal_folder;
  }
  r.folder = folder;
  r.must_exist = true;
  return r;
}

void SigGenRules::LoadSignalFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const std::size_t dot = name.rfind('.');
  // substr takes at most four characters, so only the dot and the next three characters are
  // compared.
  const std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot, 4);
  const bool sound = EqualsAsciiNoCase(extension, ".wav");
  const bool text = EqualsAsciiNoCase(extension, ".txt");
  const std::string path = file.string();
  // A file whose name the circuit file could not hold is refused here,
  // before anything changes: saved, it would not come back.
  if (!SignalFileNameKept(file, ctx_.document_folder)) {
    // The message names the file, then says whether its stored name is too long or cannot be
    // stored at all.
    const bool too_long =
        StoredSignalFileName(file, ctx_.document_folder).size() > kStoredFileNameMax;
    std::string message(text ? source_text::kSignalFilePrefix : source_text::kSoundFilePrefix);
    message += path;
    message +=
        too_long ? source_text::kSignalFileNameTooLong : source_text::kSignalFileNameUnstorable;
    platform::MessageBox(owner_, message, source_text::kFileReadCaption);
    return;
  }

  const int slot = Slot();
  WaveFormat before = EmptyWaveFormat();
  ctx_.sound->GetFormat(before, slot, kSoundInput);
  // The format is read before the new file opens, to learn whether the slot held a text file whose
  // output factor must be reset.
  const bool was_text = ctx_.sound->IsSlotOpen(slot) && before.IsTextFile();
  // The remembered folder moves to the chosen file's folder even when the extension is then
  // silently rejected.
  if (ctx_.signal_folder) *ctx_.signal_folder = file.parent_path();
  if (!sound && !text) return;

  // On failure the slot is closed, so it holds no file, while the dialog's file fields keep what
  // they showed.
  if (!ctx_.sound->OpenSignalFile(path, slot)) {
    std::string message(sound ? source_text::kSoundFilePrefix : source_text::kSignalFilePrefix);
    message += path;
    message += source_text::kBadSignalFile;
    platform::MessageBox(owner_, message, source_text::kFileReadCaption);
    ctx_.sound->CloseFile(slot, kSoundInput);
    return;
  }
  WaveFormat f = EmptyWaveFormat();
  ctx_.sound->GetFormat(f, slot, kSoundInput);
  c_.SetText(id::kFileName, name);
  if (f.IsTextFile()) {
    ShowTextFile(f, true);
  } else {
    ShowSoundFile(f, was_text);
  }
  file_path_ = path;
  // The continuous analysis rebuilds with the new file at its next step.
  model_.AnalysisResetBits = -1;
}

void SigGenRules::Disconnect() {
  c_.SetText(id::kFileName, kUnspecified);
  ResetFileFields();
  // Ok then finds file_path_ empty and closes the slot. The ext output edit keeps its value.
  work_[kLineExt] = SourceLine::Parse(kNoFileExtLine);
  file_path_.clear();
}

// Gives -1 for no file, 0 for an open mono file, else 1 or 2 for the checked box. These are the
// codes Open reads back from ext field 2.
int SigGenRules::ChannelValue() const {
  if (c_.Text(id::kFileName) == kUnspecified) return -1;
  WaveFormat f = EmptyWaveFormat();
  ctx_.sound->GetFormat(f, Slot(), kSoundInput);
  if (ctx_.sound->IsSlotOpen(Slot()) && f.channels == 1) return 0;
  return c_.Checked(id::kChannelFirst) ? 1 : 2;
}

// Builds the ext line as: kind, resistance, channel, 0, output, period, offset and a final 0.
// Period and offset come from the edits only when ext is the checked waveform, and otherwise from
// the merged line.
std::string SigGenRules::ExtLine(const std::array<SourceLine, kSourceKinds>& lines) const {
  std::string line = "ext " + Field(id::kResistance) + " " + std::to_string(ChannelValue()) +
                     " 0 " + Field(id::kExtOut) + " ";
  if (c_.Checked(id::kRadioExt)) {
    line += Field(id::kPeriod) + " " + Field(id::kOffset);
  } else {
    const SourceLine& ext = lines[kLineExt];
    line += std::string(ext.Field(5).empty() ? "0" : ext.Field(5)) + " " +
            std::string(ext.Field(6).empty() ? "0" : ext.Field(6));
  }
  return line + " 0";
}

// Works on a copy, so previews never change work_. Each of the five groups writes its shown line,
// then the active line gets period and offset. The ext line is rebuilt last from the merged lines.
std::array<SourceLine, kSourceKinds> SigGenRules::WrittenLines() const {
  std::array<SourceLine, kSourceKinds> lines = work_;
  for (int first : {kLineSin, kLinePulse, kLineRmpu, kLineImp, kLineNoise}) {
    const int shown = ShownLine(*GroupOfLine(first));
    if (shown >= 0) WriteGroupFields(lines, shown);
  }
  WriteCommonFields(lines, SourceLineIndex(active_));
  lines[kLineExt] = SourceLine::Parse(ExtLine(lines));
  return lines;
}

bool SigGenRules::FrequencyMode() const { return c_.Checked(id::kStepFrequency); }

// The base is the merged active line, or the ext line when none is active. In output mode it shows
// field 4 + step x integer position: 1 + 0.5 x 3 = 2.5.
std::string SigGenRules::OneClickValue(const std::string& position_text, bool& refused) const {
  refused = false;
  const std::array<SourceLine, kSourceKinds> lines = WrittenLines();
  int active = SourceLineIndex(active_);
  const SourceLine& base = lines[active >= 0 ? active : kLineExt];
  const double step = ParseSiValue(Field(id::kStepWidth));
  if (!FrequencyMode()) {
    return Format(base.Value(4) + step * LeadingInt(position_text), 10);
  }
  // Here the position is parsed as an SI value. Example: frequency 100, step 50, position -3 gives
  // u = -150, which would go below zero, so it is refused and u = -100 is used instead. That gives
  // 0, shown as kLowestFrequency.
  if (active == kLineSin || active == kLineCos) {
    const double position = ParseSiValue(position_text);
    const double t3 = base.Value(3);
    double u = step * position;
    if (-u > t3) {
      refused = true;
      u = step * (position + 1);
    }
    const double f = t3 + u;
    return Format(f > 0.0 ? f : kLowestFrequency, 10);
  }
  // Ext, impulse, noise and no active waveform show "---" in frequency mode, as does a timed line
  // whose fields 3 and 7 sum to zero.
  if (!IsTimedLine(active)) return "---";
  const double q = base.Value(3) + base.Value(7);
  if (q == 0.0) return "---";
  const int position = LeadingInt(position_text);
  double times[3] = {base.Value(2), base.Value(3), base.Value(7)};
  int wraps = 0;
  // Fields 2, 3 and 7 are each stepped against q, and each true return from ApplyOneClickSteps
  // counts once. The position is refused when all three report true, or when two do and the
  // stepped field 7 is zero.
  for (double& v : times) wraps += ApplyOneClickSteps(v, step, position, q) ? 1 : 0;
  if (wraps == 3 || (wraps == 2 && times[2] == 0.0)) refused = true;
  return Format(times[0], 4) + "/" + Format(times[1], 4) + "/" + Format(times[2], 4);
}

void SigGenRules::OnStepTimer() {
  const int active = SourceLineIndex(active_);
  // Impulse, noise and ext cannot be stepped in frequency, so the mode is forced to output and the
  // radio disabled.
  if (c_.Checked(id::kRadioImp) || c_.Checked(id::kRadioNoise) || c_.Checked(id::kRadioExt) ||
      (active >= 0 && IsUnsteppedLine(active))) {
    c_.SetChecked(id::kStepOutput, true);
    c_.SetChecked(id::kStepFrequency, false);
    c_.Enable(id::kStepFrequency, false);
  } else {
    c_.Enable(id::kStepFrequency, true);
  }
  bool refused = false;
  c_.SetText(id::kStepValue, OneClickValue(c_.Text(id::kStepPosition), refused));
}

void SigGenRules::StepPosition(int delta) {
  const std::string previous = c_.Text(id::kStepPosition);
  // On refusal the previous position text is kept, but the value computed for the refused position
  // is still shown.
  const std::string next = std::to_string(static_cast<long long>(LeadingInt(previous)) + delta);
  bool refused = false;
  const std::string value = OneClickValue(next, refused);
  c_.SetText(id::kStepPosition, refused ? previous : next);
  c_.SetText(id::kStepValue, value);
}

void SigGenRules::ShowRefusal(std::string_view text) const {
  platform::MessageBox(owner_, text, source_text::kParamCaption);
}

// All six waveform lines are checked, not only the active one. Negated comparisons also reject NaN
// values. Ramps need a start of at least 0, an end above 0, and an end after the start.
bool SigGenRules::Ok() {
  std::array<SourceLine, kSourceKinds> lines = WrittenLines();

  struct Check {
    int line;
    const char* prefix;
  };
  for (const Check& k : {Check{kLineSin, "Sin : "}, Check{kLineCos, "Cos : "}}) {
    if (!(lines[k.line].Value(3) > 0.0)) {
      ShowParamError(owner_, std::string(k.prefix) + "②周波数", 1);
      return false;
    }
  }
  for (const Check& k : {Check{kLinePulse, "Pulse : "}, Check{kLineTria, "Triangle : "}}) {
    if (!(lines[k.line].Value(2) > 0.0)) {
      ShowParamError(owner_, std::string(k.prefix) + "①立上時間", 1);
      return false;
    }
    if (!(lines[k.line].Value(3) > 0.0)) {
      ShowParamError(owner_, std::string(k.prefix) + "②立下時間", 1);
      return false;
    }
  }
  for (const Check& k : {Check{kLineRmpu, "Rmp_up : "}, Check{kLineRmpd, "Rmp_dn : "}}) {
    const double start = lines[k.line].Value(2), end = lines[k.line].Value(3);
    if (!(start >= 0.0)) {
      ShowParamError(owner_, std::string(k.prefix) + "①印加時間", 2);
      return false;
    }
    if (!(end > 0.0)) {
      ShowParamError(owner_, std::string(k.prefix) + "②終了時間", 1);
      return false;
    }
    if (!(end > start)) {
      ShowRefusal(std::string(k.prefix) + std::string(source_text::kRampEndBeforeStart));
      return false;
    }
  }

  const int active = SourceLineIndex(active_);
  // A copy of the active line, or of ext when none is active, receives the one-click step. The
  // stored table lines keep their unstepped values.
  SourceLine value_line = lines[active >= 0 ? active : kLineExt];
  std::string tail;
  const double step = ParseSiValue(Field(id::kStepWidth));
  // A zero step stores no tail, so Open later shows position and step as "0" in output mode.
  if (step != 0.0) {
    std::string position_text = Field(id::kStepPosition);
    const bool frequency = FrequencyMode();
    if (!frequency) {
      value_line.Complete();
      // Unlike the preview, this parses the position as an SI value, so a fractional position is
      // used whole.
      const double t4 = value_line.Value(4) + step * ParseSiValue(position_text);
      value_line.SetField(4, Format(t4, 10));
    } else if (active == kLineSin || active == kLineCos) {
      value_line.Complete();
      const double f = value_line.Value(3) + step * ParseSiValue(position_text);
      value_line.SetField(3, Format(f > 0.0 ? f : kLowestFrequency, 10));
    } else if (IsTimedLine(active)) {
      // The same divisor as the schematic's one-click step, so that the
      // first click there continues from what OK stored.
      value_line.Complete();
      const int position = LeadingInt(position_text);
      const double q = value_line.Value(3) + value_line.Value(7);
      int wraps = 0;
      double recomputed = position;
      double stepped_hold = 0.0;
      for (int t : {2, 3, 7}) {
        double v = value_line.Value(t);
        if (ApplyOneClickSteps(v, step, position, q)) {
          ++wraps;
          const double e = step * v / q;
          if (e != 0.0) {
            // A stepped field that reports true gives a new position. Example: v 2, step 1, q 4
            // give e = 0.5 and floor((2 - 0.05) / 0.5) = 3, negated when the original position was
            // negative.
            const double u = std::floor((v - 0.1 * e) / e);
            recomputed = position < 0 ? -std::fabs(u) : u;
          }
        }
        if (t == 7) stepped_hold = v;
        value_line.SetField(t, Format(v, 10));
      }
      // The stored position is replaced, with the last recomputed value clamped by SaturatedInt,
      // only in the preview's refusal case.
      if (wraps == 3 || (wraps == 2 && stepped_hold == 0.0)) {
        position_text = std::to_string(SaturatedInt(recomputed));
      }
    }
    // Tail layout: TAB, position, the step edit's text, then " 1" for frequency mode or " 0" for
    // output mode, which is the flag Open reads.
    tail = "\t" + position_text + " " + Field(id::kStepWidth) + (frequency ? " 1" : " 0");
  }

  // Everything is checked for length before anything is stored.
  std::array<std::string, kSourceKinds> stored;
  for (int t = 0; t < kSourceKinds; ++t) stored[t] = platform::Utf8ToCp932(lines[t].Text());
  const std::string value_text = platform::Utf8ToCp932(value_line.Text() + tail);
  bool fits = value_text.size() <= kSourceTextMax;
  for (const std::string& s : stored) fits = fits && s.size() <= kSourceTextMax;
  if (!fits) {
    ShowRefusal(source_text::kTextTooLong);
    return false;
  }

  // Storing follows the checks in this order: variant, the nine table lines, the value text, then
  // the slot's file. The slot is reopened from file_path_, or closed when no file is kept.
  const int slot = Slot();
  Part().variant = c_.Checked(id::kCurrentOut) ? 1 : 0;
  for (int t = 0; t < kSourceKinds; ++t) ctx_.lines->SetLine(t, slot, stored[t]);
  SetRecordText(Part().value_text, value_text);
  if (!file_path_.empty()) {
    ctx_.sound->OpenSignalFile(file_path_, slot);
  } else {
    ctx_.sound->CloseFile(slot, kSoundInput);
  }
  return true;
}

// Work_ is never written to the tables here; only the input slot is put back. When its current
// file matches the one from Open nothing happens. Otherwise the slot is closed or reopened with
// the old file, and the analysis is reset.
void SigGenRules::Cancel() {
  const int slot = Slot();
  const std::string now =
      ctx_.sound->IsSlotOpen(slot) ? ctx_.sound->GetFileName(slot) : std::string();
  if (now == opened_file_) return;
  if (opened_file_.empty()) {
    ctx_.sound->CloseFile(slot, kSoundInput);
  } else {
    ctx_.sound->OpenSignalFile(opened_file_, slot);
  }
  model_.AnalysisResetBits = -1;
}

}  // namespace zb
