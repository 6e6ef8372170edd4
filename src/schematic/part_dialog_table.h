#pragma once
// The schematic window's dialog factory: each subsystem registers the
// dialogs it owns under their resource numbers. A dialog nobody registered
// yet answers as Cancel, so the part stays as it is.
#include <functional>
#include <map>
#include <string_view>

#include "schematic/part_dialog_factory.h"

namespace zb {

class PartDialogTable : public PartDialogFactory {
 public:
  using DialogRunner = std::function<int(int part_index, std::string_view prompt)>;
  using FilterDesigner = std::function<int(FilterDesignWork& work)>;
  using ModelDialogUpdate = std::function<bool(PartKind kind, int part_index)>;
  using ModelDialogOpen = std::function<void(int part_index, std::string_view category)>;

  void Register(int dialog, DialogRunner runner) { runners_[dialog] = std::move(runner); }
  bool Registered(int dialog) const { return runners_.count(dialog) != 0; }
  void SetFilterDesigner(FilterDesigner designer) { designer_ = std::move(designer); }
  void SetModelDialogs(ModelDialogUpdate update, ModelDialogOpen open) {
    update_ = std::move(update);
    open_ = std::move(open);
  }

  int RunPartDialog(int dialog, int part_index, std::string_view prompt) override;
  int RunFilterDesigner(FilterDesignWork& work) override;
  bool UpdatePartSetupDlg(PartKind kind, int part_index) override;
  void OpenPartSetupPro(int part_index, std::string_view category) override;

 private:
  std::map<int, DialogRunner> runners_;
  FilterDesigner designer_;
  ModelDialogUpdate update_;
  ModelDialogOpen open_;
};

}  // namespace zb
