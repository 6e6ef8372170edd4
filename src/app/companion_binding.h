#pragma once
// The program's side of the companion library: loading it from the program
// folder, binding its three functions by ordinal, the instrument-number
// wrappers (with the program's own fallback while it is not bound), the
// digital-tester numbers the frame keeps itself, and writing a circuit file
// through the library's FileSave.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_ports.h"
#include "companion/file_save.h"
#include "platform/library.h"

namespace zb {

class CompanionBinding : public CompanionLink {
 public:
  // `library_name` is the library's Windows file name; the platform layer
  // maps it to the file beside the program.
  explicit CompanionBinding(std::string library_name = "vorlasset.dll");
  ~CompanionBinding() override;
  CompanionBinding(const CompanionBinding&) = delete;
  CompanionBinding& operator=(const CompanionBinding&) = delete;

  // Loads the library by absolute path from `program_folder` and takes
  // FileSave, CalcOsc and CalcFrq by ordinal. False (and nothing kept) when
  // the file is missing, cannot be loaded or lacks one of the ordinals.
  bool Bind(const std::filesystem::path& program_folder) override;
  bool bound() const { return library_ != nullptr; }
  // The box of a missing library (shown without owner).
  void ShowLibraryError(const void* owner) override;

  // Oscilloscope and analyser numbers: the library's allocators once bound,
  // else one "taken" flag per kind (only start-up's resets come here).
  int AllocScopeNumber(int request) override;
  int AllocAnalyzerNumber(int request) override;

  // The library's FileSave; 0 while not bound.
  int FileSave(const FileSaveStruct& save, platform::GlobalHandle& block, bool clear_modified);

  // kNoBlock: the 1,100,000-byte block ("APP-10"); kFileSaveFailed also
  // while the library is not bound.
  using SaveResult = CircuitSaveResult;
  // Builds the image in a lent block, writes it to `file` through a
  // temporary file that replaces it only once on disk, and frees the block on
  // every path. With `clear_modified` the untitled and modified flags of
  // `save` are cleared only once the whole file is written.
  SaveResult SaveToFile(const FileSaveStruct& save, const std::filesystem::path& file,
                        bool clear_modified);

 private:
  static int Fallback(bool& taken, int request);

  std::string library_name_;
  std::unique_ptr<platform::Library> library_;
  FileSaveFunction file_save_ = nullptr;
  CalcNumberFunction calc_osc_ = nullptr;
  CalcNumberFunction calc_frq_ = nullptr;
  bool scope_taken_ = false;
  bool analyzer_taken_ = false;
};

// Digital-tester numbers 0..7, kept by the frame: the lowest given-back
// number first, then numbers never handed out.
class TesterNumbers {
 public:
  static constexpr int kLimit = 8;

  // 30003 takes a number (-2 when none is free); 0..7 gives one back
  // (returned as is); any other value is returned unchanged.
  int Request(int request);

  int free_count() const { return free_count_; }

 private:
  std::array<int, kLimit> free_{};
  int free_count_ = 0;
  int next_new_ = 0;
};

}  // namespace zb
