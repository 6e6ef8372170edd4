/*
 * Connects the program's circuit-file commands to the circuit-file reader and to the companion
 * binding's save. A read passes the caller's file kind word in through the shared file state, lets
 * the reader fill the circuit, and hands back the kind word the state holds afterwards. A save
 * builds a CircuitSaveRecord from the model, then from the last read's file state, then from
 * whichever sources were set, and writes it through CompanionBinding::SaveToFile. File names the
 * circuit file cannot keep are collected along the way and shown one box each, only after an
 * interactive save reached the disk.
 */
#include "app/companion_circuit_files.h"

#include "app/circuit_save.h"
#include "app/file_messages.h"
#include "app/signal_file_path.h"
#include "model/circuit_file_messages.h"
#include "model/record_text.h"
#include "model/signal_file_name.h"
#include "model/signal_file_slots.h"
#include "model/stored_file_name.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace zb {

CompanionCircuitFiles::CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                                             std::function<CircuitModel*()> model,
                                             CircuitFileReader* reader, CircuitFileState* state,
                                             const GeneratorLines* generator_lines)
    : binding_(binding),
      windows_(windows),
      model_(std::move(model)),
      reader_(reader),
      state_(state),
      generator_lines_(generator_lines) {}

CircuitReadOutcome CompanionCircuitFiles::ReadCircuitFile(const std::filesystem::path& file,
                                                          bool interactive, int& file_kind_word) {
  // Without a reader or a state nothing is read, and the caller's kind word is left as it was.
  if (!reader_ || !state_) return CircuitReadOutcome::kNotRead;
  // The reader sees the caller's kind word only through the shared state; it is copied back below
  // only for a read or a damaged file.
  state_->FileKindWord = file_kind_word;
  // A file that was not read (start-up unfinished) is never adopted.
  switch (reader_->Read(file, interactive)) {
    case CircuitReadResult::kRead:
      file_kind_word = state_->FileKindWord;
      return CircuitReadOutcome::kRead;
    case CircuitReadResult::kDamaged:
      file_kind_word = state_->FileKindWord;
      return CircuitReadOutcome::kDamaged;
    default:
      return CircuitReadOutcome::kNotRead;
  }
}

void CompanionCircuitFiles::SetReadOptions(const CircuitReadOptions& options) {
  if (!state_) return;
  state_->LoadInstFlag = options.load_inst;
  state_->LoadWinFlag = options.load_win;
  state_->LoadCntBarFlag = options.load_cnt_bar;
  state_->GuideOpenFlag = options.guide_open;
  state_->GuideLoadFlag = options.guide_load;
}

// Puts back what a new circuit saves beside the model: function code 0, the default step time and
// client extent; FileKindWord is left for the caller to set.
void CompanionCircuitFiles::ResetFileState() {
  if (!state_) return;
  state_->FunctionCodeWord = 0;
  state_->AnalysisTimeStep = kDefaultStepTime;
  state_->ClientExtent = {kDefaultClientX, kDefaultClientY};
}

CircuitSaveResult CompanionCircuitFiles::SaveCircuit(const std::filesystem::path& file,
                                                     bool interactive) {
  CircuitModel* model = model_ ? model_() : nullptr;
  // A null model gives the record of an empty circuit; every later model-based step is skipped for
  // it.
  CircuitSaveRecord record(model, windows_.GetFramePlacement(), generator_lines_);
  // The order of the steps below sets precedence: the last read's values go in first and each
  // source that is set overrides its part, so with a time-step source the state's step time is
  // replaced.
  if (state_) {
    record.SetFileKind(state_->FileKindWord);
    record.SetFunctionCodeWord(state_->FunctionCodeWord);
    record.SetStepTime(state_->AnalysisTimeStep);
    record.SetClientExtent(state_->ClientExtent);
  }
  if (time_step_) record.SetStepTime(time_step_());
  if (const FrameMetrics* metrics = frame_metrics_ ? frame_metrics_() : nullptr) {
    record.SetClientExtent(InstrumentPositions(*metrics).GetClientExtent());
  }
  if (view_) {
    const SchematicView view = view_();
    record.SetView(view.zoom, view.standard_zoom, view.scroll_origin);
  }
  if (background_) record.SetBackgroundColour(background_());
  if (bar_layout_) record.SetBarLayout(bar_layout_());
  // Names a circuit file would not give back are left out, and the user is
  // told which once the file is written.
  std::vector<std::string> left_out;
  // Only slots below the record's generator count are looked at; a slot left out or empty keeps an
  // empty name in `names`.
  if (sound_ && model) {
    std::array<std::string, kMaxGenerators> names;
    const int count = record.Get().generator_count;
    for (int g = 0; g < count; ++g) {
      const std::string file = sound_->GetFileName(g);
      if (file.empty()) continue;
      if (SignalFileNameKept(file, document_folder_)) {
        names[g] = StoredSignalFileName(file, document_folder_);
      } else {
        left_out.push_back(std::string(reader_text::kSignalFilePrefix) + file +
                           std::string(kSignalFileLeftOutText));
      }
    }
    record.SetSignalFiles(names);
  }
  if (model) {
    // The writer stores the sets of the filters in use by their
    // coefficients when their names do not fit.
    std::array<bool, kMaxFilters> told{};
    // `told` marks each filter slot once, so a filter used by several parts is reported at most
    // once; designator 1 maps to slot 0, and numbers outside 1..kMaxFilters are skipped.
    for (int i = 0; i < model->PartCount; ++i) {
      const PartRecord& part = model->Parts[i];
      const int f = part.DesignatorNumber() - 1;
      if (part.kind != kKindDigitalFilter || f < 0 || f >= kMaxFilters || told[f]) continue;
      told[f] = true;
      const std::string_view name = RecordText(model->FilterNames[f]);
      if (!name.empty() && !StoredFileNameFits(name)) {
        left_out.push_back(std::string(reader_text::kFilterFilePrefix) +
                           platform::Cp932ToUtf8(name) + std::string(kFilterFileLeftOutText));
      }
    }
  }
  if (model) {
    // The instrument windows from the back of the stacking order to the
    // front; the list's cursor is the model's, so it is walked here only.
    FileSaveTables& tables = record.Tables();
    std::size_t n = 0;
    // The first GetPrev starts the model's cursor at the last entry and each GetPrev(-1) steps it
    // on; the walk ends at null or one entry short of the table, so the table's last slot is never
    // filled here.
    for (void* w = model->ZOrder.GetPrev(model->ZOrder.GetCount() - 1);
         w && n + 1 < tables.instrument_list.size(); w = model->ZOrder.GetPrev(-1)) {
      tables.instrument_list[n++] = w;
    }
  }
  // The filler runs after every setting above, so what it sets wins; LeftOutPaths is read only
  // afterwards so the sheet paths it added are reported too.
  if (record_filler_) record_filler_(record);
  for (const std::string& path : record.LeftOutPaths()) {
    left_out.push_back(std::string(reader_text::kFileNamePrefix) + platform::StoredToNative(path) +
                       std::string(kSheetPathLeftOutText));
  }
  // `interactive` is passed on as clear_modified, so these flags are cleared only for a save the
  // user asked for and only once the file is written.
  record.SetFlags(untitled_flag_, model ? &model->Modified : nullptr);
  const CircuitSaveResult result = binding_.SaveToFile(record.Get(), file, interactive);
  // A failed or background save shows none of the left-out names.
  if (interactive && result == CircuitSaveResult::kSaved) {
    for (const std::string& text : left_out) {
      platform::MessageBox(windows_.BoxOwner(), text, kFileWriteErrorCaption, platform::kMbOk);
    }
  }
  return result;
}

}  // namespace zb
