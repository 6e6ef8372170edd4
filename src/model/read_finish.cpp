// What follows the last section of a circuit file: dropped numbers freed and
// kept parts' numbers taken, instrument positions and windows, graphs,
// answers, sheet size, undo.
#include <cmath>

#include "common/command_ids.h"
#include "model/circuit_file_reader.h"
#include "model/stale_ground.h"

namespace zb {

namespace {

// Border the old rules assumed for the frame.
constexpr int kOldFrameBorder = 4;

InstrumentWindowSet ExistingWindows(const CircuitReaderHost& host) {
  InstrumentWindowSet set;
  for (int n = 0; n < kScopes; ++n)
    set.scope[n] = host.HasInstrumentWindow(InstrumentKind::kScope, n);
  for (int n = 0; n < kAnalyzers; ++n) {
    set.analyzer[n] = host.HasInstrumentWindow(InstrumentKind::kAnalyzer, n);
  }
  return set;
}

}  // namespace

void CircuitFileReader::Finish() {
  // Nets are taken as stored; only a ground the drawing does not reach (the
  // wire that grounded an item taken away with the nets left as they were, a
  // cut file) is traced anew, and a junction such a cut left on a straight
  // wire goes.
  MendStoredCut(model_);
  for (int row = 0; row < kPartKindRows; ++row) {
    for (int number : dropped_[row]) model_.PartsNum.Preserve(kFirstPartKind + row, number);
    dropped_[row].clear();
  }
  // The numbering rows come after the parts in the writer's files, and other
  // files may hold rows that lag their parts: every part kept takes its
  // number, so that no new part is given one of theirs (and the parameter
  // record under it). A dropped part that shared a number with a kept one
  // gave it back above; it is taken again here.
  for (int i = 0; i < model_.PartCount; ++i) {
    const PartRecord& part = model_.Parts[i];
    const int n = part.DesignatorNumber();
    if (!model_.PartsNum.IsStockNum(part.kind, n)) model_.PartsNum.CollectUseNum(part.kind, n);
  }
  model_.GeneratorCount = generators_kept_;

  if (v_ > 2.99 && interactive_) MoveOldInstrumentPositions();
  if (interactive_) ShowInstrumentsInStackingOrder();
  for (int t = 0; t < kTesters; ++t) {
    if (host_.HasInstrumentWindow(InstrumentKind::kTester, t)) host_.PlaceTesterWindow(t);
  }
  if (state_.FileKindWord == kFileKindOld) state_.FileKindWord = kFileKindCircuit;
  courseware_.LayoutGraphs();
  if (background_read_) host_.ActivateBackgroundBrush();
  MarkAnswers();
  host_.FocusSchematic();
  state_.LoadInstFlag = saved_load_inst_;
  state_.LoadWinFlag = saved_load_win_;
  state_.LoadCntBarFlag = saved_load_bar_;
  courseware_.RebuildSheetObjectList();
  host_.ClearUndoHistory();

  int right = 0;
  int bottom = 0;
  host_.GetDrawingExtent(right, bottom);
  const int w = static_cast<int>(std::ceil((right + 10) * 0.1)) * 10;
  const int h = static_cast<int>(std::ceil((bottom + 10) * 0.1)) * 10;
  sheet_width_ = std::max(sheet_width_, w);
  sheet_height_ = std::max(sheet_height_, h);
  host_.SetSheetSize(sheet_width_, sheet_height_);
  host_.UpdateScrollRange();
  host_.LoadPartsLibrary(state_.FunctionCodeWord);
  host_.ClearOwnClipboardData();
  state_.FileVersion = kWriterFileVersion - kFileVersionBias;
}

void CircuitFileReader::MoveOldInstrumentPositions() {
  const InstrumentWindowSet windows = ExistingWindows(host_);
  const FrameMetrics* metrics = host_.Metrics();
  if (v_ > 3.9) {
    if (metrics) {
      InstrumentPositions(*metrics).RestoreWindowPlacement(records_.view, records_, windows, v_);
    }
    return;
  }
  const WindowPlacement file = ViewPlacement(records_.view);
  WindowPlacement cur = file;
  if (!state_.LoadWinFlag) {
    if (!metrics) return;
    cur = metrics->Placement();
  }
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (cur.Maximized() && file.Maximized()) {
    a = file.normal.left;
    b = file.normal.top;
  } else if (cur.Maximized()) {
    a = b = -kOldFrameBorder;
  } else if (file.Maximized()) {
    a = std::int64_t{cur.normal.left} + file.normal.left + kOldFrameBorder;
    b = std::int64_t{cur.normal.top} + file.normal.top + kOldFrameBorder;
  } else {
    a = cur.normal.left;
    b = cur.normal.top;
  }
  if (v_ <= 3.07) b -= 14;
  auto move = [a, b](std::span<std::uint8_t> record) {
    SetI32(record, record_offset::kWindowX,
           static_cast<std::int32_t>(GetI32(record, record_offset::kWindowX) + a));
    SetI32(record, record_offset::kWindowY,
           static_cast<std::int32_t>(GetI32(record, record_offset::kWindowY) + b));
  };
  for (int n = 0; n < kScopes; ++n) {
    if (windows.scope[n]) move(records_.scope[n]);
  }
  for (int n = 0; n < kAnalyzers; ++n) {
    if (windows.analyzer[n]) move(records_.analyzer[n]);
  }
}

void CircuitFileReader::ShowInstrumentsInStackingOrder() {
  ZOrderMng& order = model_.ZOrder;
  if (order.GetCount() == 0) return;
  // From the back of the stored order to the front; the windows' creation
  // must not reorder the list meanwhile.
  for (void* w = order.GetPrev(order.GetCount() - 1); w; w = order.GetPrev(-1)) {
    order.SetEnable(false);
    InstrumentKind kind;
    int number = 0;
    if (host_.IdentifyInstrument(w, kind, number) && kind != InstrumentKind::kTester) {
      host_.ShowInstrument(kind, number);
    }
    order.SetEnable(true);
  }
}

void CircuitFileReader::MarkAnswers() {
  const std::vector<AnswerBoxEntry> boxes = courseware_.CollectAnswerBoxes();
  if (boxes.empty()) {
    const bool scope = host_.InstrumentVisible(InstrumentKind::kScope, 0) ||
                       host_.InstrumentVisible(InstrumentKind::kScope, 1);
    const bool analyzer = host_.InstrumentVisible(InstrumentKind::kAnalyzer, 0) ||
                          host_.InstrumentVisible(InstrumentKind::kAnalyzer, 1);
    host_.SetInstrumentButton(kCmOscilloscope, scope);
    host_.SetInstrumentButton(kCmAnalyzer, analyzer);
    return;
  }
  const std::string name = interactive_ ? path_.filename().string() : state_.CurrentFileName;
  const int page = courseware_.PageNumberOf(name);
  if (page < 0) return;
  for (const AnswerBoxEntry& box : boxes) courseware_.CheckAnswer(page, box.question, box.answer);
  courseware_.Evaluate(page);
}

}  // namespace zb
