#pragma once
// How the part-property dispatcher opens the dialogs of other subsystems: a
// modal dialog per resource number, the digital-filter designer on a working
// copy, and the modeless part-model dialogs of the model library. The
// schematic window fills a PartDialogTable; tests use fakes.
#include <cstdint>
#include <string_view>

#include "model/filter_coef_record.h"
#include "model/part_kind.h"

namespace zb {

// Results of a modal dialog.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The design arrays of the schematic window hold this many points; a filter
// with more cannot be designed.
inline constexpr std::int32_t kFilterDesignPoints = 4098;

// What the filter designer edits: a copy of the filter's record (arrays of
// point_count values) and the decades of its two frequency-axis ends.
struct FilterDesignWork {
  std::int32_t start_decade = 0;  // ceil(log10(start frequency))
  std::int32_t end_decade = 0;    // ceil(log10(end frequency))
  FilterCoefRecord record;
};

class PartDialogFactory {
 public:
  virtual ~PartDialogFactory() = default;

  // Runs the modal dialog `dialog` (a part_dialog:: resource number) for
  // the part; `prompt` is the kind's value prompt (UTF-8) for the value
  // dialogs. 1 after the dialog wrote the part, any other value otherwise.
  virtual int RunPartDialog(int dialog, int part_index, std::string_view prompt) = 0;
  // The filter designer on `work`; 1 when `work` holds a new design.
  virtual int RunFilterDesigner(FilterDesignWork& work) = 0;
  // Offers the part to an open part-model dialog of its family; true when
  // one took it (and brought itself up to date).
  virtual bool UpdatePartSetupDlg(PartKind kind, int part_index) = 0;
  // Creates and shows the modeless part-model dialog of a family ("OpAmp",
  // "Diod", "Tr", "Fet") for the part.
  virtual void OpenPartSetupPro(int part_index, std::string_view category) = 0;
};

}  // namespace zb
