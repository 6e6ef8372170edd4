/*
 * Keeps undo and redo as a ring of steps_ slots for each section, where each stored blob begins
 * with its length word. TakeSnapshot serializes every section into one work area and compares each
 * with its latest stored copy at or before current_. It then stores the changed sections, plus the
 * view, in a new step. Undo and Redo move current_, and Restore pushes the relevant blobs back
 * into the model and through host_. newest_ == -1 means that nothing is stored, and restoring_
 * blocks snapshots while a restore is running.
 */
#include "model/cir_if_mng.h"

#include <algorithm>

#include "common/standard_messages.h"
#include "model/selection_block.h"
#include "model/undo_compare.h"
#include "platform/global_memory.h"

namespace zb {

namespace {

// Sections written as selection blocks, and their modes.
int BlockModeOf(int section) {
  // -1 marks the sections that are not selection blocks; TakeSnapshot uses it to tell an overflow
  // that must clear the history from one that only skips a section.
  switch (section) {
    case kUndoItemSection:
      return kBlockModeItems;
    case kUndoMode2Section:
      return kBlockModeNoItems2;
    case kUndoMode1Section:
      return kBlockModeNoItems1;
    case kUndoObjectSection:
      return kBlockModeObjects;
    default:
      return -1;
  }
}

// A few little-endian words written one after another into a span; writing
// past its end fails and leaves the rest untouched.
class WordWriter {
 public:
  explicit WordWriter(std::span<std::uint8_t> out) : out_(out) {}
  // After any failed write ok_ stays false, so later writes that fit still go in but Finish
  // reports 0.
  bool I32(std::int32_t v) {
    // For example, writing a word at position 8 of a 10-byte span fails and leaves the span
    // untouched.
    if (pos_ + 4 > out_.size()) return ok_ = false;
    SetI32(out_, pos_, v);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::span<const std::uint8_t> bytes) {
    if (pos_ + bytes.size() > out_.size()) return ok_ = false;
    std::copy(bytes.begin(), bytes.end(), out_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += bytes.size();
    return true;
  }
  // Room for a record the caller fills in place.
  std::span<std::uint8_t> Take(std::size_t n) {
    if (pos_ + n > out_.size()) {
      ok_ = false;
      return {};
    }
    auto room = out_.subspan(pos_, n);
    // The room is zeroed, so any bytes the caller leaves unfilled are 0 in every snapshot and
    // compare as equal.
    std::fill(room.begin(), room.end(), 0);
    pos_ += n;
    return room;
  }
  // Puts the total length into the first word; 0 when anything did not fit.
  std::size_t Finish() {
    if (!ok_ || pos_ < 4) return 0;
    // Overwrites the placeholder 0 that every caller writes first with the total length.
    SetI32(out_, 0, static_cast<std::int32_t>(pos_));
    return pos_;
  }
  std::size_t position() const { return pos_; }

 private:
  std::span<std::uint8_t> out_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Reads words from a stored blob, bounds-checked.
class WordReader {
 public:
  // Starting at position 4 skips the length word.
  explicit WordReader(std::span<const std::uint8_t> in, std::size_t pos = 4) : in_(in), pos_(pos) {}
  bool I32(std::int32_t& v) {
    if (pos_ + 4 > in_.size()) return false;
    v = GetI32(in_, pos_);
    pos_ += 4;
    return true;
  }
  std::span<const std::uint8_t> Take(std::size_t n) {
    // A short read returns an empty span and leaves the position where it was; callers take that
    // as the end of the data.
    if (pos_ + n > in_.size()) return {};
    auto part = in_.subspan(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_;
};

bool IsScopeCode(std::int32_t code) { return code == kUndoScopeCode; }

}  // namespace

CirIfMng::CirIfMng(CircuitModel& model, UndoHost& host, int steps)
    : model_(model), host_(host), steps_(std::max(steps, 1)) {
  for (std::vector<Blob>& section : sections_) section.resize(static_cast<std::size_t>(steps_));
  Clear();
}

void CirIfMng::Clear() {
  for (std::vector<Blob>& section : sections_) {
    // Swapping with an empty blob releases the memory, where clear() would keep the capacity.
    for (Blob& blob : section) Blob().swap(blob);
  }
  newest_ = -1;
  current_ = 0;
  oldest_ = 0;
}

int CirIfMng::GetPoints(int& oldest, int& current, int& newest) const {
  oldest = oldest_;
  current = current_;
  newest = newest_;
  // Also returns newest_, so -1 tells the caller that nothing is stored.
  return newest_;
}

bool CirIfMng::HasBlob(int section, int step) const {
  if (section < 0 || section >= kUndoSections || step < 0 || step >= steps_) return false;
  return !At(section, step).empty();
}

int CirIfMng::FindStored(int section, int from) const {
  // A section left unchanged in a step is empty there, so its state is in the nearest earlier
  // non-empty slot; the walk stops at oldest_, where StoreStep keeps a base copy of every section.
  for (int step = from;; step = Prev(step)) {
    if (!At(section, step).empty()) return step;
    if (step == oldest_) return -1;
  }
}

// --- Checkpoints.

// Every section is written into one work area and compared with its latest
// stored copy; only the sections that differ, and the view, go into a new
// step. A checkpoint that changes nothing refreshes the view of the current
// step.
void CirIfMng::TakeSnapshot() {
  // restoring_ stops the changes a restore makes from becoming a step of their own.
  if (!model_.UndoEnabled || restoring_) return;
  platform::GlobalHandle work = platform::GlobalAlloc(kUndoWorkBytes, kUndoMemoryCode);
  if (!work) {
    ShowOutOfMemoryAndQuit(nullptr, kUndoMemoryCode);
    return;
  }
  const std::span<std::uint8_t> buffer(static_cast<std::uint8_t*>(platform::GlobalLock(work)),
                                       kUndoWorkBytes);
  std::array<Blob, kUndoSections> fresh;
  bool any_changed = false;
  for (int s = 0; s < kUndoSections; ++s) {
    const std::size_t length = SerializeSection(s, buffer);
    if (length == 0) {
      // A section that is not a block and does not fit is skipped; its fresh blob stays empty, so
      // the new step keeps the earlier copy.
      if (BlockModeOf(s) < 0) continue;
      // The items or sheet objects did not fit: no step could hold this
      // state, and an older one must not be undone over it.
      platform::GlobalFree(work);
      // Every stored step is dropped, so undo cannot go back past the current state.
      Clear();
      ReportOversize();
      return;
    }
    const std::span<const std::uint8_t> blob = buffer.first(length);
    bool changed = true;
    if (newest_ != -1) {
      // A section with no stored copy to compare against counts as changed.
      const int reference = FindStored(s, current_);
      if (reference != -1) changed = CompareSection(s, reference, blob);
    }
    // The view is always stored, even when it was not compared as changed.
    if (changed || s == kUndoViewSection) fresh[s].assign(blob.begin(), blob.end());
    any_changed = any_changed || changed;
  }
  platform::GlobalFree(work);
  // Reset so that the next run of oversize failures is reported again.
  oversize_reported_ = false;
  StoreStep(fresh, any_changed);
}

void CirIfMng::StoreStep(std::array<Blob, kUndoSections>& fresh, bool any_changed) {
  if (!any_changed) {
    // With nothing changed, only the view of the current step is replaced; no step is added.
    At(kUndoViewSection, current_) = std::move(fresh[kUndoViewSection]);
    return;
  }
  if (newest_ == -1) {
    // The first step is the base of every section.
    newest_ = 0;
    for (int s = 0; s < kUndoSections; ++s) At(s, 0) = std::move(fresh[s]);
    return;
  }
  // Moving to the slot after current_ means any steps that were undone can no longer be redone.
  current_ = Next(current_);
  newest_ = current_;  // drops the redo tail
  const int next = Next(oldest_);
  // The ring is full when the new step lands on the slot of the oldest step.
  const bool full = oldest_ == newest_;
  for (int s = 0; s < kUndoSections; ++s) {
    // The oldest step is overwritten: its sections live on in the next one
    // where that one has none, so every section keeps a base.
    if (full && !At(s, oldest_).empty() && At(s, next).empty()) {
      At(s, next) = std::move(At(s, oldest_));
    }
    At(s, newest_) = std::move(fresh[s]);
  }
  // The step after the overwritten one becomes the oldest step.
  if (full) oldest_ = next;
}

void CirIfMng::ReportOversize() {
  // Reported once for each run of failures, until a snapshot succeeds.
  if (oversize_reported_) return;
  oversize_reported_ = true;
  model_.host().ShowMessage(kUndoOversizeText, kUndoOversizeCaption);
}

std::size_t CirIfMng::SerializeSection(int section, std::span<std::uint8_t> buffer) {
  switch (section) {
    case kUndoItemSection:
    case kUndoMode2Section:
    case kUndoMode1Section:
    case kUndoObjectSection:
      return SerializeBlockSection(BlockModeOf(section), buffer);
    case kUndoNumberingSection:
      return SerializeNumbering(buffer);
    case kUndoCountSection: {
      WordWriter out(buffer);
      // Placeholder for the length word, which Finish fills in.
      out.I32(0);
      out.I32(model_.FilterCount);
      out.I32(model_.GeneratorCount);
      return out.Finish();
    }
    case kUndoInstrumentSection:
      return SerializeInstruments(buffer);
    case kUndoTesterSection:
      return SerializeTesters(buffer);
    case kUndoViewSection:
      return SerializeView(buffer);
    default:
      return 0;
  }
}

std::size_t CirIfMng::SerializeBlockSection(int mode, std::span<std::uint8_t> buffer) {
  constexpr std::size_t kSpare = 4;
  if (buffer.size() < 4 + kSpare) return 0;
  // The block gets at most kUndoBlockArea bytes and always leaves 4 spare bytes at the end of the
  // buffer.
  const std::size_t area = std::min(kUndoBlockArea, buffer.size() - kSpare);
  const std::size_t written = host_.SerializeBlock(mode, buffer.first(area));
  // A length outside 4 to area counts as a failure, and TakeSnapshot then clears the history.
  if (written < 4 || written > area) return 0;
  // The magic makes way for the length; the spare bytes follow the block.
  const std::size_t length = written + kSpare;
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(written),
            buffer.begin() + static_cast<std::ptrdiff_t>(length), 0);
  SetI32(buffer, 0, static_cast<std::int32_t>(length));
  return length;
}

std::size_t CirIfMng::SerializeNumbering(std::span<std::uint8_t> buffer) const {
  WordWriter out(buffer);
  out.I32(0);
  // Each kind writes its count, then GetNewNum, then that many numbers; a kind with count 2 writes
  // 2 + 2 words.
  for (int kind = kFirstPartKind; kind <= kLastTablePartKind; ++kind) {
    const int count = model_.PartsNum.GetCnt(kind);
    out.I32(count);
    out.I32(model_.PartsNum.GetNewNum(kind));
    for (int i = 0; i < count; ++i) out.I32(model_.PartsNum.GetNum(kind, i));
  }
  return out.Finish();
}

std::size_t CirIfMng::SerializeInstruments(std::span<std::uint8_t> buffer) {
  WordWriter out(buffer);
  out.I32(0);
  // The count slot is filled in once the loop knows how many records were written.
  const std::size_t count_at = out.position();
  out.I32(0);
  UndoInstruments* instruments = host_.Instruments();
  StoredInstrumentRecords* records = host_.InstrumentRecords();
  std::int32_t count = 0;
  ZOrderMng& order = model_.ZOrder;
  const int listed = order.GetCount();
  // From the back of the stacking order to the front, so that a restore
  // that makes them in this order stacks them as they were.
  for (void* w = listed > 0 ? order.GetPrev(listed - 1) : nullptr; w && instruments;
       w = order.GetPrev(-1)) {
    InstrumentKind kind{};
    int number = -1;
    // A window the host cannot identify, or one that is not a scope or analyser with an in-range
    // number, is passed over.
    if (!instruments->IdentifyInstrument(w, kind, number)) continue;
    const bool scope = kind == InstrumentKind::kScope;
    if ((!scope && kind != InstrumentKind::kAnalyzer) || number < 0 ||
        number >= (scope ? kScopes : kAnalyzers)) {
      continue;
    }
    out.I32(scope ? kUndoScopeCode : kUndoAnalyzerCode);
    out.I32(number);
    const std::span<std::uint8_t> record = out.Take(scope ? kOscRecordSize : kFrqRecordSize);
    // A record that does not fit sets the writer's failure flag, so Finish returns 0 and
    // TakeSnapshot skips this section.
    if (record.empty()) break;
    instruments->SaveRecord(kind, number, record);
    // The host's stored record tables receive the same bytes as the snapshot.
    if (records && scope) std::copy(record.begin(), record.end(), records->scope[number].begin());
    if (records && !scope) {
      std::copy(record.begin(), record.end(), records->analyzer[number].begin());
    }
    ++count;
  }
  // Written even after a break, with the number of records written in full.
  SetI32(buffer, count_at, count);
  return out.Finish();
}

std::size_t CirIfMng::SerializeTesters(std::span<std::uint8_t> buffer) {
  WordWriter out(buffer);
  out.I32(0);
  const std::size_t count_at = out.position();
  out.I32(0);
  UndoInstruments* instruments = host_.Instruments();
  StoredInstrumentRecords* records = host_.InstrumentRecords();
  std::int32_t count = 0;
  for (int t = 0; t < kTesters && instruments; ++t) {
    if (!instruments->HasInstrument(InstrumentKind::kTester, t)) continue;
    out.I32(t);
    const std::span<std::uint8_t> record = out.Take(kTesterRecordSize);
    if (record.empty()) break;
    instruments->SaveRecord(InstrumentKind::kTester, t, record);
    if (records) std::copy(record.begin(), record.end(), records->tester[t].begin());
    ++count;
  }
  SetI32(buffer, count_at, count);
  return out.Finish();
}

std::size_t CirIfMng::SerializeView(std::span<std::uint8_t> buffer) const {
  const UndoView view = host_.CurrentView();
  WordWriter out(buffer);
  out.I32(0);
  out.I32(view.zoom);
  out.I32(view.mouse.x);
  out.I32(view.mouse.y);
  // The colour is stored as a signed bit pattern; RestoreView casts it back.
  out.I32(static_cast<std::int32_t>(view.back_color));
  out.I32(view.scroll_origin.x);
  out.I32(view.scroll_origin.y);
  return out.Finish();
}

bool CirIfMng::CompareSection(int section, int step, std::span<const std::uint8_t> fresh) const {
  // An out-of-range section or step counts as changed.
  if (section < 0 || section >= kUndoSections || step < 0 || step >= steps_) return true;
  const Blob& stored = At(section, step);
  // A different length, or a different length word, means changed before any content is looked at.
  if (stored.size() != fresh.size() || GetI32(stored, 0) != GetI32(fresh, 0)) return true;
  switch (section) {
    case kUndoItemSection:
      return ItemSectionDiffers(stored, fresh);
    case kUndoObjectSection:
      return ObjectSectionDiffers(stored, fresh);
    case kUndoInstrumentSection:
      return InstrumentSectionDiffers(stored, fresh);
    case kUndoTesterSection:
      return TesterSectionDiffers(stored, fresh);
    case kUndoNumberingSection:
    case kUndoCountSection:
      return !std::equal(stored.begin(), stored.end(), fresh.begin());
    default:
      return false;  // 2, 3 and the view: equal lengths are enough
  }
}

int CirIfMng::FindInstrumentEntry(std::span<const std::uint8_t> blob, int code, int number) {
  return FindUndoInstrumentEntry(blob, code, number);
}

// --- Undo and redo.

bool CirIfMng::Undo() {
  // A change made since the last checkpoint becomes a step of its own first.
  TakeSnapshot();
  // The snapshot runs first, so current_ sits on the newest state; at oldest_ there is nothing
  // left to undo.
  if (newest_ == -1 || current_ == oldest_) return false;
  current_ = Prev(current_);
  model_.Modified = 1;
  // -1 sets every reset bit.
  model_.AnalysisResetBits = -1;
  return Restore(false);
}

bool CirIfMng::Redo() {
  // Redo takes no snapshot, because a new step would drop the redo tail it is about to use.
  if (newest_ == -1 || current_ == newest_) return false;
  current_ = Next(current_);
  model_.Modified = 1;
  model_.AnalysisResetBits = -1;
  return Restore(true);
}

bool CirIfMng::Restore(bool redo) {
  restoring_ = true;
  bool result = false;
  // left is the step that undo has just moved back from.
  const int left = Next(current_);
  for (int s = 0; s < kUndoSections; ++s) {
    const Blob* blob = nullptr;
    if (redo) {
      // Redo applies only the sections that the step it moves to stored.
      if (!At(s, current_).empty()) blob = &At(s, current_);
    } else if (!At(s, left).empty()) {
      // Only what the step being left had changed goes back, as its latest
      // earlier copy.
      const int at = FindStored(s, current_);
      if (at != -1) blob = &At(s, at);
    }
    if (!blob) continue;
    bool restored = true;
    switch (s) {
      case kUndoItemSection:
      case kUndoMode2Section:
      case kUndoMode1Section:
      case kUndoObjectSection:
        restored = RestoreBlock(*blob, BlockModeOf(s));
        break;
      case kUndoNumberingSection:
        restored = RestoreNumbering(*blob);
        break;
      case kUndoCountSection:
        RestoreCounts(*blob);
        break;
      case kUndoInstrumentSection:
        RestoreInstruments(*blob);
        break;
      case kUndoTesterSection:
        RestoreTesters(*blob);
        break;
      case kUndoViewSection:
        RestoreView(*blob);
        break;
      default:
        restored = false;
        break;
    }
    // The result is true only if one of these sections was restored; the count, instrument and
    // tester restores always count as restored.
    const bool counts = (s >= kUndoItemSection && s <= kUndoCountSection) ||
                        s == kUndoInstrumentSection || s == kUndoTesterSection;
    result = result || (restored && counts);
  }
  restoring_ = false;
  return result;
}

bool CirIfMng::RestoreBlock(const Blob& blob, int mode) {
  if (blob.size() < 4) return false;
  // A copy is used so the stored blob keeps its length word.
  Blob block = blob;
  SetI32(block, 0, kSelectionBlockMagic);
  return host_.PasteBlock(block, mode);
}

bool CirIfMng::RestoreNumbering(const Blob& blob) {
  struct Row {
    std::int32_t next_new = 1;
    std::vector<std::int32_t> free;
  };
  // The whole section is read before any row changes.
  std::vector<Row> rows(kPartKindRows);
  WordReader in(blob);
  for (Row& row : rows) {
    std::int32_t count = 0;
    if (!in.I32(count) || !in.I32(row.next_new)) return false;
    // A count outside the table's capacity rejects the whole section before any row is changed.
    if (count < 0 || count > model_.PartsNum.capacity()) return false;
    row.free.resize(static_cast<std::size_t>(count));
    for (std::int32_t& n : row.free) {
      if (!in.I32(n)) return false;
    }
  }
  for (int r = 0; r < kPartKindRows; ++r) {
    const int kind = kFirstPartKind + r;
    const Row& row = rows[static_cast<std::size_t>(r)];
    model_.PartsNum.SetCnt(kind, static_cast<int>(row.free.size()));
    model_.PartsNum.SetNewNum(kind, row.next_new);
    for (std::size_t i = 0; i < row.free.size(); ++i) {
      model_.PartsNum.SetNum(kind, static_cast<int>(i), row.free[i]);
    }
  }
  return true;
}

void CirIfMng::RestoreCounts(const Blob& blob) {
  WordReader in(blob);
  std::int32_t filters = 0, generators = 0;
  if (!in.I32(filters) || !in.I32(generators)) return;
  // Out-of-range values are clamped, for example a negative filter count becomes 0.
  model_.FilterCount = std::clamp(filters, 0, kMaxFilters);
  model_.GeneratorCount = std::clamp(generators, 0, kMaxGenerators);
}

void CirIfMng::RestoreInstruments(const Blob& blob) {
  UndoInstruments* instruments = host_.Instruments();
  StoredInstrumentRecords* records = host_.InstrumentRecords();
  WordReader in(blob);
  std::int32_t count = 0;
  if (!instruments || !in.I32(count)) return;
  // Every oscilloscope and analyser is closed unless the step has it.
  bool close_scope[kScopes] = {true, true};
  bool close_analyzer[kAnalyzers] = {true, true};
  bool complete = true;
  for (std::int32_t i = 0; i < count && complete; ++i) {
    std::int32_t code = 0, number = -1;
    if (!in.I32(code)) break;
    if (code != kUndoScopeCode && code != kUndoAnalyzerCode) continue;
    const bool scope = IsScopeCode(code);
    const std::span<const std::uint8_t> record =
        in.I32(number) ? in.Take(scope ? kOscRecordSize : kFrqRecordSize)
                       : std::span<const std::uint8_t>{};
    // A record cut short ends the section.
    if (record.empty()) break;
    // A record with an out-of-range number has been read and is then ignored.
    if (number < 0 || number >= (scope ? kScopes : kAnalyzers)) continue;
    const InstrumentKind kind = scope ? InstrumentKind::kScope : InstrumentKind::kAnalyzer;
    (scope ? close_scope : close_analyzer)[number] = false;
    if (records && scope) std::copy(record.begin(), record.end(), records->scope[number].begin());
    if (records && !scope) {
      std::copy(record.begin(), record.end(), records->analyzer[number].begin());
    }
    // An instrument that is already open loads the record with 1; a newly made one loads it with
    // -1 and is then shown.
    if (instruments->HasInstrument(kind, number)) {
      instruments->LoadRecord(kind, number, record, 1);
    } else if (instruments->CreateInstrument(kind, number)) {
      instruments->LoadRecord(kind, number, record, -1);
      instruments->ShowInstrument(kind, number);
    } else {
      complete = false;  // the rest of the section is dropped
    }
  }
  // Instruments are closed only when every listed record was applied, so a failed creation leaves
  // the others open.
  if (complete) {
    for (int n = 0; n < kScopes; ++n) {
      if (close_scope[n] && instruments->HasInstrument(InstrumentKind::kScope, n)) {
        instruments->CloseInstrument(InstrumentKind::kScope, n);
      }
    }
    for (int n = 0; n < kAnalyzers; ++n) {
      if (close_analyzer[n] && instruments->HasInstrument(InstrumentKind::kAnalyzer, n)) {
        instruments->CloseInstrument(InstrumentKind::kAnalyzer, n);
      }
    }
  }
  // The host repaints whenever the section listed anything, and always takes the focus back.
  if (count != 0) host_.RepaintAll();
  host_.TakeFocus();
}

void CirIfMng::RestoreTesters(const Blob& blob) {
  UndoInstruments* instruments = host_.Instruments();
  StoredInstrumentRecords* records = host_.InstrumentRecords();
  WordReader in(blob);
  std::int32_t count = 0;
  if (!instruments || !in.I32(count)) return;
  bool close[kTesters];
  std::fill(std::begin(close), std::end(close), true);
  bool complete = true;
  for (std::int32_t i = 0; i < count && complete; ++i) {
    std::int32_t t = -1;
    if (!in.I32(t)) break;
    const std::span<const std::uint8_t> record = in.Take(kTesterRecordSize);
    if (record.empty()) break;
    if (t < 0 || t >= kTesters) continue;
    close[t] = false;
    if (records) std::copy(record.begin(), record.end(), records->tester[t].begin());
    if (instruments->HasInstrument(InstrumentKind::kTester, t)) {
      instruments->LoadRecord(InstrumentKind::kTester, t, record, 1);
    } else if (instruments->CreateInstrument(InstrumentKind::kTester, t)) {
      instruments->LoadRecord(InstrumentKind::kTester, t, record, -1);
      instruments->ShowInstrument(InstrumentKind::kTester, t);
    } else {
      complete = false;
    }
  }
  // Testers are closed only when every listed tester was applied.
  for (int t = 0; t < kTesters && complete; ++t) {
    if (close[t] && instruments->HasInstrument(InstrumentKind::kTester, t)) {
      instruments->CloseInstrument(InstrumentKind::kTester, t);
    }
  }
  if (count != 0) host_.RepaintAll();
}

void CirIfMng::RestoreView(const Blob& blob) {
  WordReader in(blob);
  UndoView stored;
  std::int32_t back = 0;
  if (!(in.I32(stored.zoom) && in.I32(stored.mouse.x) && in.I32(stored.mouse.y) && in.I32(back) &&
        in.I32(stored.scroll_origin.x) && in.I32(stored.scroll_origin.y))) {
    return;
  }
  stored.back_color = static_cast<std::uint32_t>(back);
  // Zoom is applied first, with the stored mouse point, because zooming moves the view.
  if (host_.CurrentView().zoom != stored.zoom) host_.ApplyUndoZoom(stored.zoom, stored.mouse);
  if (host_.CurrentView().back_color != stored.back_color) {
    host_.ApplyUndoBackColor(stored.back_color);
  }
  // The zoom moved the view; the stored origin has the last word.
  if (host_.CurrentView().scroll_origin != stored.scroll_origin) {
    host_.ApplyUndoScroll(stored.scroll_origin);
  }
}

}  // namespace zb
