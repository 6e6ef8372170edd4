/*
 * Reads a circuit file into the model in a fixed order. Read checks the extension and kind word,
 * finds the version on the first line, reopens the file, clears the circuit and reads the header.
 * It then loops over tagged sections through Dispatch until the end of the file. Per-call fields
 * are reset at the start of each Read and consulted by the section readers. A refused section goes
 * to Fail, which empties the circuit. A file cut short goes to Damaged, which rolls the counts
 * back to before the cut section and finishes.
 */
#include "model/circuit_file_reader.h"

#include <cmath>
#include <string_view>

#include "common/standard_messages.h"
#include "common/text_scan.h"
#include "model/circuit_file_messages.h"
#include "model/generator_lines.h"
#include "platform/ascii_case.h"
#include "platform/cp932.h"

namespace zb {

namespace text = reader_text;

namespace {

// ReadVersion and the header read both use this limit, so both consume the same version line.
constexpr std::size_t kVersionLineChars = 199;

// A guide kind passes only when guide_allowed is set; any unlisted kind word is refused.
bool AcceptedKind(int kind, bool guide_allowed) {
  switch (kind) {
    case kFileKindOld:
    case kFileKindCircuit:
    case kFileKindMasked:
    case kFileKindOther:
      return true;
    case kFileKindGuide:
      return guide_allowed;
    default:
      return false;
  }
}

}  // namespace

CircuitFileReader::CircuitFileReader(CircuitModel& model, StoredInstrumentRecords& records,
                                     CircuitFileState& state, CircuitReaderHost& host,
                                     CoursewareHost& courseware)
    : model_(model), records_(records), state_(state), host_(host), courseware_(courseware) {}

// Boxes are shown only in interactive reads; an empty caption falls back to the reader's own
// caption.
void CircuitFileReader::Message(std::string_view message, std::string_view caption) const {
  if (!interactive_) return;
  model_.host().ShowMessage(message, caption.empty() ? text::kCaption : caption);
}

// Shown even in a start-up read.
void CircuitFileReader::MessageAlways(std::string_view message) const {
  model_.host().ShowMessage(message, text::kCaption);
}

bool CircuitFileReader::ExtensionAccepted(const std::filesystem::path& path) const {
  const std::string name = path.string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  // Only the first three characters after the last dot count, case ignored, so "a.ZVM" passes.
  const std::string ext = AsciiLowerCopy(name.substr(dot + 1, 3));
  return ext == "zvm" || ext == "exp";
}

// Rewinds and skips the kind word, then looks for a word starting "Ver" among the first five words
// of the line. For "Circuit Ver 3.30" the version is the leading number of "3.30". A trailing
// "Ver" still succeeds, with version 0.0.
bool CircuitFileReader::ReadVersion(double& version) {
  in_.Rewind();
  in_.Word();
  const std::string line = in_.Line(kVersionLineChars);
  const std::vector<std::string_view> words = SplitTokens(line, " ");
  for (std::size_t i = 0; i < words.size() && i < 5; ++i) {
    if (words[i].substr(0, 3) == "Ver") {
      version = i + 1 < words.size() ? LeadingDouble(words[i + 1]) : 0.0;
      return true;
    }
  }
  return false;
}

CircuitReadResult CircuitFileReader::Read(const std::filesystem::path& path, bool interactive) {
  // Until start-up has finished nothing may be replaced; the caller is told
  // that nothing was read.
  if (StartupStatus != 0) return CircuitReadResult::kNotRead;

  // Every per-call counter, flag and dropped list is reset, so nothing from an earlier read
  // carries over.
  path_ = path;
  interactive_ = interactive;
  generator_index_ = -1;
  generators_kept_ = 0;
  grounds_kept_ = 0;
  others_kept_ = 0;
  old_numbering_row_ = 0;
  part_warning_ = wire_warning_ = junction_warning_ = false;
  text_message_shown_ = button_message_shown_ = false;
  wire_section_read_ = junction_section_read_ = false;
  background_read_ = false;
  for (auto& list : dropped_) list.clear();
  host_.KillEffectTimers();
  // A guide header overrides these load flags; Fail restores the values saved here.
  saved_load_inst_ = state_.LoadInstFlag;
  saved_load_win_ = state_.LoadWinFlag;
  saved_load_bar_ = state_.LoadCntBarFlag;

  // The extension is tested only in interactive reads.
  if (interactive && !ExtensionAccepted(path)) {
    Message(text::kNotCircuitFile);
    return CircuitReadResult::kFailed;
  }
  const std::string shown_name =
      std::string(text::kFileNamePrefix) + path.string() + std::string(text::kCannotOpen);
  if (!in_.Open(path)) {
    Message(shown_name);
    return CircuitReadResult::kFailed;
  }
  const int kind = in_.Word();
  // Guide files are accepted when a guide page is being opened, or in a start-up read.
  if (!AcceptedKind(kind, state_.GuideOpenFlag || !interactive)) {
    Message(text::kKindNotReadable);
    return CircuitReadResult::kFailed;
  }
  // Section tags in masked and guide files are XORed with kSectionTagMask; a zero mask leaves
  // other files' tags as stored.
  tag_mask_ = (kind == kFileKindMasked || kind == kFileKindGuide) ? kSectionTagMask : 0;

  double number = 0.0;
  if (!ReadVersion(number)) {
    Message(text::kContentsBroken);
    return CircuitReadResult::kFailed;
  }
  // Section readers pick record layouts by v_, for example the 3.07 and 3.28 thresholds.
  state_.FileVersion = number - kFileVersionBias;
  v_ = state_.FileVersion;
  // The raw number is truncated to tenths before the bias is subtracted; only a result above 4.0
  // warns.
  const bool newer = std::floor(number * 10.0) * 0.1 - kFileVersionBias > 4.0;
  // Files up to 2.51 store three generator values; ReadGeneratorLine then pads a leading 0.0 for
  // the output resistance.
  generator_value_count_ = v_ > 2.51 ? 4 : 3;

  // The file is reopened so reading starts from its beginning after the version scan.
  if (!in_.Open(path)) {
    Message(shown_name);
    ++model_.NetlistGeneration;
    model_.AnalysisResetBits = -1;
    return CircuitReadResult::kFailed;
  }
  if (newer && interactive) Message(text::kNewerFile, text::kWarningCaption);

  // Clearing must come before the header read, which then closes instruments and sets the sheet
  // size for the new file.
  ClearCircuit();
  ReadHeaderAfterClearing();
  // Nothing has been kept yet, so a cut header leaves an empty, finished circuit.
  if (in_.overrun()) return Damaged(Kept());

  // A file that ends between two sections is whole; one that ends inside a
  // section (half a tag word included), or whose counts and lengths point
  // past its end, is damaged: what came before that section stays.
  while (!in_.AtEnd()) {
    // The snapshot is taken before each section, so Damaged drops only the section the file ends
    // in.
    const KeptCounts before = Kept();
    // The word is masked as 16 bits and then sign-extended, so tags compare as signed 16-bit
    // values.
    const int tag = static_cast<std::int16_t>(static_cast<std::uint16_t>(in_.Word()) ^ tag_mask_);
    if (in_.overrun()) return Damaged(before);  // half a tag word
    const Section section = Dispatch(tag);
    if (in_.overrun()) return Damaged(before);
    if (section == Section::kBad) return Fail();
  }
  Finish();
  return CircuitReadResult::kRead;
}

CircuitFileReader::KeptCounts CircuitFileReader::Kept() const {
  return {model_.PartCount, model_.WireCount, model_.JunctionCount,
          generators_kept_, grounds_kept_,    others_kept_};
}

// Finish still runs, so the sections kept before the cut are finished like a whole read.
CircuitReadResult CircuitFileReader::Damaged(const KeptCounts& before) {
  // The section the file ends in is not kept: its parts, wires and
  // junctions were read in part, the rest zero-filled.
  model_.PartCount = before.parts;
  model_.WireCount = before.wires;
  model_.JunctionCount = before.junctions;
  generators_kept_ = before.generators;
  grounds_kept_ = before.grounds;
  others_kept_ = before.others;
  Finish();
  Message(std::string(text::kFileNamePrefix) + path_.string() + std::string(text::kDamagedFile));
  return CircuitReadResult::kDamaged;
}

void CircuitFileReader::ClearCircuit() {
  // Only an interactive read clears the modified mark.
  if (interactive_) model_.Modified = 0;
  // The records of the circuit read before are not this one's: a record the
  // file does not supply is as a new program has it.
  records_ = StoredInstrumentRecords{};
  host_.ClosePartSetupDialogs();
  state_.FunctionCodeWord = 0;
  state_.ClientExtent = {kDefaultClientX, kDefaultClientY};
  model_.SingleStepMode = false;
  host_.ResetEditState();
  host_.ClearSheetObjectReferences();
  model_.AnalysisInterval = 0;
  generator_index_ = -1;
  // Only filter slots in use are freed here; Fail frees every slot.
  for (int k = 0; k < kMaxFilters; ++k) {
    if (model_.FilterCoefs[k].InUse()) {
      model_.FilterCoefs[k].FreeArrays();
      model_.FilterNames[k].fill(0);
    }
  }
  model_.FilterCount = 0;
  model_.GeneratorCount = 0;
  model_.JunctionCount = 0;
  model_.WireCount = 0;
  model_.PartCount = 0;
  host_.ClearOpenPoints();
  courseware_.DeleteAllSheetObjects();
  courseware_.ResetSheetObjectCounts();
  host_.ClearProbeHover();
  // Source lines are reset only when the host provides them.
  if (GeneratorLines* lines = host_.SourceLines()) lines->ResetSourceDefs(-1, host_.SignalFiles());
  ++model_.CircuitResetCount;
}

void CircuitFileReader::ReadHeaderAfterClearing() {
  in_.Rewind();
  // The kind word is read again, because ClearCircuit does not keep it.
  state_.FileKindWord = in_.Word();
  const bool guide = state_.FileKindWord == kFileKindGuide;
  if (guide) {
    state_.LoadInstFlag = true;
    state_.LoadWinFlag = state_.GuideLoadFlag;
    state_.LoadCntBarFlag = state_.GuideLoadFlag;
  }
  host_.ApplyGrid(guide);
  // Instruments are closed when the file supplies them, or in any start-up read.
  if (state_.LoadInstFlag || !interactive_) host_.CloseAllInstruments();
  model_.ZOrder.ClearAll();
  // Guide sheets are fixed at 990 by 600.
  sheet_width_ = guide ? 990 : kSheetWidth;
  sheet_height_ = guide ? 600 : kSheetHeight;
  host_.SetSheetSize(sheet_width_, sheet_height_);
  // The version line is skipped, then the interval word is read in milliseconds. For example, 50
  // gives a 0.05 s time step.
  in_.Line(kVersionLineChars);
  model_.AnalysisInterval = in_.Word();
  SetTimeStep(model_.AnalysisInterval * 0.001);
}

void CircuitFileReader::SetTimeStep(double seconds) {
  state_.AnalysisTimeStep = seconds;
  host_.SetAnalysisTimeStep(seconds);
}

// The numbering, generator, wire, junction, filter and part-kind tests come first; the switch only
// sees the tags left over.
CircuitFileReader::Section CircuitFileReader::Dispatch(int tag) {
  if (tag == kTagNumbering) return ReadNumbering();
  if (tag >= kTagGeneratorSin && tag <= kTagGeneratorNoise) return ReadGeneratorLine(tag);
  if (tag == kTagWires) return ReadWires();
  if (tag == kTagJunctions) return ReadJunctions();
  if (tag == kTagFilterSets) return ReadFilterSets();
  if (tag >= kFirstPartKind && tag <= kLastPartKind) return ReadPart(tag);
  switch (tag) {
    case kKindTextBox:
    case kKindAnswerBox:
    case kKindPicture:
    case kKindCommandButton:
    case kKindGraph:
      return ReadSheetObject(tag);
    case kTagBarLayout:
      return ReadBarLayout();
    case kTagPassedOver:
      return PassOver();
    case kTagScope:
    case kTagAnalyzer:
      return ReadScope(tag);
    case kTagTester:
      return ReadTester();
    case kTagViewPlacement:
      return ReadView();
    case kTagBackground:
      return ReadBackground();
    default:
      return ReadUnknown();
  }
}

// Only files newer than 3.28 carry a length word that lets an unknown section be skipped. Older
// files, or a negative length, fail the read.
CircuitFileReader::Section CircuitFileReader::ReadUnknown() {
  if (v_ > 3.28) {
    const int length = in_.Word();
    if (length >= 0) {
      in_.Skip(static_cast<std::size_t>(length));
      return Section::kOk;
    }
  }
  return Section::kBad;
}

CircuitReadResult CircuitFileReader::Fail() {
  Message(text::kUnknownData);
  // Nothing half-read stays: the model's tables are emptied here, the rest
  // of the circuit as File New leaves it.
  model_.PartCount = 0;
  model_.WireCount = 0;
  model_.JunctionCount = 0;
  model_.GeneratorCount = 0;
  model_.FilterCount = 0;
  // Rows taken from the refused file would hand out numbers of its parts.
  model_.PartsNum.ClearAll();
  // Every filter slot is freed, not only the ones marked in use.
  for (int k = 0; k < kFilterSlots; ++k) {
    model_.FilterCoefs[k].FreeArrays();
    model_.FilterNames[k].fill(0);
  }
  courseware_.DeleteAllSheetObjects();
  courseware_.ResetSheetObjectCounts();
  state_.FunctionCodeWord = 0;
  host_.ResetCircuit();
  // A file read with the old kind word leaves the circuit kind word behind.
  if (state_.FileKindWord == kFileKindOld) state_.FileKindWord = kFileKindCircuit;
  // This undoes the load flags that a guide header forced.
  state_.LoadInstFlag = saved_load_inst_;
  state_.LoadWinFlag = saved_load_win_;
  state_.LoadCntBarFlag = saved_load_bar_;
  host_.UpdateScrollRange();
  // FunctionCodeWord was zeroed above, so the library is loaded for code 0.
  host_.LoadPartsLibrary(state_.FunctionCodeWord);
  return CircuitReadResult::kFailed;
}

}  // namespace zb
