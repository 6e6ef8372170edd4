#pragma once
// The rules of the sampler dialog: the sampling frequency in the value
// text's first token (the rest is kept), taken from an oscilloscope or a
// coefficient file; a coefficient file also sets the voltages of the DC
// supplies from a chosen designator number up.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/dialog_controls.h"
#include "model/circuit_model.h"
#include "platform/file_chooser.h"

namespace zb {

// The first existing oscilloscope: its number as its caption shows it and
// its time step in seconds.
struct ScopeStep {
  int number = 0;
  double time_step = 0.0;
};

struct SamplerContext {
  std::function<std::optional<ScopeStep>()> first_scope;
  // The remembered folder of frequency data; a relative one lies below the
  // documents folder.
  const std::filesystem::path* frq_folder = nullptr;
  std::filesystem::path document_folder;
};

class DelaySetRules {
 public:
  DelaySetRules(DialogControls& controls, CircuitModel& model, int part_index,
                SamplerContext context, const void* owner)
      : c_(controls),
        model_(model),
        part_(model.Parts[part_index]),
        ctx_(std::move(context)),
        owner_(owner) {}

  void Open();
  // 4170: the sampling frequency of the first oscilloscope.
  void TakeScopeRate();
  // The up-down control of 4164: the next (+1) or previous (-1) supply.
  void StepSupply(int delta);
  int SelectedSupply() const { return supply_; }
  // 4163: what to ask the file chooser, then the chosen file.
  platform::FileChooserRequest TapFileRequest() const;
  void LoadTapFile(const std::filesystem::path& file);
  bool Ok();

 private:
  void ShowNote();

  DialogControls& c_;
  CircuitModel& model_;
  PartRecord& part_;
  SamplerContext ctx_;
  const void* owner_;
  int supply_ = 0;  // designator number, 0 for none
  std::string scope_note_;
};

}  // namespace zb
