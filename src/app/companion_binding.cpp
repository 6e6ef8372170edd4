/*
 * Loads a companion library from the program folder and binds three entry points from it by
 * ordinal: a circuit saver and two instrument-number allocators. Scope and analyzer number
 * requests go to the library when it is bound. When it is not, a local one-number fallback per
 * kind answers them. SaveToFile has the library fill a global memory block, writes that block to
 * disk atomically, and clears the caller's modified and untitled flags only after the write
 * succeeds. TesterNumbers hands out tester numbers locally from a counter and an ascending free
 * list.
 */
#include "app/companion_binding.h"

#include "app/command_ids.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace zb {

CompanionBinding::CompanionBinding(std::string library_name)
    : library_name_(std::move(library_name)) {}

CompanionBinding::~CompanionBinding() = default;

bool CompanionBinding::Bind(const std::filesystem::path& program_folder) {
  // Clearing first means a failed Bind leaves every pointer null, so the calls below fall back or
  // return 0 instead of using a stale library.
  library_.reset();
  file_save_ = nullptr;
  calc_osc_ = calc_frq_ = nullptr;
  auto library = platform::Library::Load(program_folder, library_name_);
  if (!library) return false;
  const auto file_save = library->Bind<FileSaveFunction>(companion::kOrdinalFileSave);
  const auto calc_osc = library->Bind<CalcNumberFunction>(companion::kOrdinalCalcOsc);
  const auto calc_frq = library->Bind<CalcNumberFunction>(companion::kOrdinalCalcFrq);
  // A library without all three is as good as none: the program would fail
  // on the first save or the first instrument.
  if (!file_save || !calc_osc || !calc_frq) return false;
  // The library is kept only once all three bindings exist; on an early return the local `library`
  // is destroyed.
  library_ = std::move(library);
  file_save_ = file_save;
  calc_osc_ = calc_osc;
  calc_frq_ = calc_frq;
  return true;
}

void CompanionBinding::ShowLibraryError(const void* /*owner*/) {
  platform::MessageBox(nullptr,
                       "必要なＤＬＬファイルが見つかりません。\n"
                       "このゾルベムベラントは、製品用VORLASSET.DLLファイルが必要です。\n"
                       "ゾルベムベラントは､実行できません。",
                       "Zolvemberanthの警告", platform::kMbOk);
}

// Gives out number 0 at most once per kind. Example: TakeLowest gives 0, a second TakeLowest gives
// kInstrumentNoneFree, and then 0 (any other request) clears `taken` and is returned unchanged.
int CompanionBinding::Fallback(bool& taken, int request) {
  if (request == kInstrumentReleaseAll) {
    taken = false;
    return 0;
  }
  if (request == kInstrumentTakeLowest) {
    if (taken) return kInstrumentNoneFree;
    taken = true;
    return 0;
  }
  taken = false;
  return request;
}

int CompanionBinding::AllocScopeNumber(int request) {
  return calc_osc_ ? calc_osc_(request) : Fallback(scope_taken_, request);
}

int CompanionBinding::AllocAnalyzerNumber(int request) {
  return calc_frq_ ? calc_frq_(request) : Fallback(analyzer_taken_, request);
}

int CompanionBinding::FileSave(const FileSaveStruct& save, platform::GlobalHandle& block,
                               bool clear_modified) {
  // Returns 0 when no library is bound.
  return file_save_ ? file_save_(&save, &block, clear_modified ? 1 : 0) : 0;
}

CompanionBinding::SaveResult CompanionBinding::SaveToFile(const FileSaveStruct& save,
                                                          const std::filesystem::path& file,
                                                          bool clear_modified) {
  if (!file_save_) return SaveResult::kFileSaveFailed;
  platform::GlobalHandle block = platform::GlobalAlloc(companion::kCallerBlockBytes, "APP-10");
  if (!block) return SaveResult::kNoBlock;
  // The library leaves the flags alone here: they are cleared below, once
  // the file really holds the circuit.
  const int length = file_save_(&save, &block, 0);
  SaveResult result = SaveResult::kFileSaveFailed;
  // A length of 0 or less means the library produced nothing, and the result stays
  // kFileSaveFailed.
  if (length > 0) {
    // The old file stays whole until the new one is on disk.
    const auto* bytes = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
    result = platform::WriteFileAtomically(file, {bytes, static_cast<std::size_t>(length)})
                 ? SaveResult::kSaved
                 : SaveResult::kFileNotWritten;
  }
  platform::GlobalFree(block);  // whichever block came back
  // Either flag pointer may be null; only the ones given are cleared.
  if (result == SaveResult::kSaved && clear_modified) {
    if (save.untitled_flag) *save.untitled_flag = 0;
    if (save.modified_flag) *save.modified_flag = 0;
  }
  return result;
}

int TesterNumbers::Request(int request) {
  if (request == kInstrumentTakeLowest) {
    // With nothing freed, new numbers come from the counter until kLimit. Example: after 0, 1 and
    // 2 are taken, the next one is 3.
    if (free_count_ == 0) return next_new_ < kLimit ? next_new_++ : kInstrumentNoneFree;
    const int number = free_[0];
    for (int i = 1; i < free_count_; ++i) free_[i - 1] = free_[i];
    --free_count_;
    return number;
  }
  // Out-of-range releases are returned unchanged and not recorded.
  if (request < 0 || request >= kLimit) return request;
  int place = free_count_;
  while (place > 0 && free_[place - 1] > request) --place;
  if (place > 0 && free_[place - 1] == request) return request;  // free already
  for (int i = free_count_; i > place; --i) free_[i] = free_[i - 1];
  free_[place] = request;
  ++free_count_;
  return request;
}

}  // namespace zb
