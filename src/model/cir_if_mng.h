#pragma once
// The undo history of the schematic window. It records checkpoints, not
// edits: the whole circuit state cut into 14 numbered sections, each stored
// in a new step only when it differs from the latest stored copy of that
// section. Undo and redo move a current point through a ring of 30 steps and
// write the stored sections back.
//
// A stored section is a blob: its length in bytes (that word included),
// then the data:
//   1   selection block of all parts, wires and junctions (its magic
//       replaced by the length), then 4 spare bytes
//   2,3 the item-less blocks of modes 2 and 1, in the same form
//   4   part numbering: per kind 30..99 its free count c, its next-new
//       number, then the c free numbers
//   5   FilterCount, GeneratorCount
//   8   selection block of all sheet objects, in the form of section 1
//   10  instrument count, then per oscilloscope (code 500) or analyser (501)
//       from the back of the stacking order to the front: code, number and
//       its settings record
//   11  tester count, then per tester in slot order: number and record
//   13  view: zoom, snapped mouse point, background colour, scroll origin
// Sections 0, 6, 7, 9 and 12 are never written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"
#include "model/undo_host.h"

namespace zb {

inline constexpr int kUndoSections = 14;
inline constexpr int kUndoItemSection = 1;
inline constexpr int kUndoMode2Section = 2;
inline constexpr int kUndoMode1Section = 3;
inline constexpr int kUndoNumberingSection = 4;
inline constexpr int kUndoCountSection = 5;
inline constexpr int kUndoObjectSection = 8;
inline constexpr int kUndoInstrumentSection = 10;
inline constexpr int kUndoTesterSection = 11;
inline constexpr int kUndoViewSection = 13;

// Entry codes of sections 10 and 11 (FindInstrumentEntry): the circuit
// file's instrument tags.
inline constexpr int kUndoScopeCode = kTagScope;
inline constexpr int kUndoAnalyzerCode = kTagAnalyzer;
inline constexpr int kUndoTesterCode = kTagTester;

// The checkpoint's work area and the part of it a section's block may take.
inline constexpr std::size_t kUndoWorkBytes = 1'100'000;
inline constexpr std::size_t kUndoBlockArea = 1'000'000;
inline constexpr std::string_view kUndoMemoryCode = "UDCI-10";

// A checkpoint whose items or sheet objects outgrow the block area cannot be
// recorded: the history is emptied and the user told once.
inline constexpr std::string_view kUndoOversizeCaption = "元に戻す操作の警告";
inline constexpr std::string_view kUndoOversizeText =
    "回路のデータが大きすぎるため、この変更は元に戻す履歴に記録できません。\n"
    "これまでの履歴は消去されました。";

class CirIfMng {
 public:
  CirIfMng(CircuitModel& model, UndoHost& host, int steps = kUndoSteps);
  virtual ~CirIfMng() = default;
  CirIfMng(const CirIfMng&) = delete;
  CirIfMng& operator=(const CirIfMng&) = delete;

  // Frees every stored section: the history is empty.
  void Clear();
  // Records a checkpoint of the circuit as it is now (see the .cpp).
  void TakeSnapshot();
  // Each false when nothing was done, else the result of Restore. A step
  // taken back or forward asks every analysing window to restart.
  bool Undo();
  bool Redo();
  // The ring indexes; returns newest (-1 while the history is empty).
  int GetPoints(int& oldest, int& current, int& newest) const;
  bool CanUndo() const { return newest_ != -1 && current_ != oldest_; }
  bool CanRedo() const { return newest_ != -1 && current_ != newest_; }

  // Writes the blob of `section` into `buffer` and returns its length, 0 for
  // a section never written or one whose block did not fit.
  std::size_t SerializeSection(int section, std::span<std::uint8_t> buffer);
  // True when `fresh` differs from the blob stored for `section` at `step`.
  bool CompareSection(int section, int step, std::span<const std::uint8_t> fresh) const;
  // Byte offset of the record of the entry with `code` and `number` in a
  // section 10 blob (codes 500, 501) or section 11 blob (code 502); -1 when
  // absent.
  static int FindInstrumentEntry(std::span<const std::uint8_t> blob, int code, int number);
  // Writes the stored sections of the current step back (undo: only those
  // the step just left had changed). True when parts, wires, junctions,
  // numbering, counts or instruments were restored; false when only sheet
  // objects and the view (or nothing) were.
  bool Restore(bool redo);

  // For tests and the command enablers: whether a section is stored at a
  // ring step.
  bool HasBlob(int section, int step) const;
  int steps() const { return steps_; }

 private:
  using Blob = std::vector<std::uint8_t>;

  Blob& At(int section, int step) {
    return sections_[static_cast<std::size_t>(section)][static_cast<std::size_t>(step)];
  }
  const Blob& At(int section, int step) const {
    return sections_[static_cast<std::size_t>(section)][static_cast<std::size_t>(step)];
  }
  int Next(int step) const { return (step + 1) % steps_; }
  int Prev(int step) const { return (step + steps_ - 1) % steps_; }
  // The latest step at or before `from`, back to oldest, holding the
  // section; -1 when none does.
  int FindStored(int section, int from) const;
  void StoreStep(std::array<Blob, kUndoSections>& fresh, bool any_changed);
  void ReportOversize();

  std::size_t SerializeBlockSection(int mode, std::span<std::uint8_t> buffer);
  std::size_t SerializeNumbering(std::span<std::uint8_t> buffer) const;
  std::size_t SerializeInstruments(std::span<std::uint8_t> buffer);
  std::size_t SerializeTesters(std::span<std::uint8_t> buffer);
  std::size_t SerializeView(std::span<std::uint8_t> buffer) const;

  bool RestoreBlock(const Blob& blob, int mode);
  bool RestoreNumbering(const Blob& blob);
  void RestoreCounts(const Blob& blob);
  void RestoreInstruments(const Blob& blob);
  void RestoreTesters(const Blob& blob);
  void RestoreView(const Blob& blob);

  CircuitModel& model_;
  UndoHost& host_;
  int steps_;
  std::array<std::vector<Blob>, kUndoSections> sections_;
  int oldest_ = 0;
  int newest_ = -1;
  int current_ = 0;
  // Set while a restore writes the model back: the changes it makes call
  // for checkpoints that must not be taken.
  bool restoring_ = false;
  // The oversize message has been shown since the last checkpoint that fit.
  bool oversize_reported_ = false;
};

}  // namespace zb
