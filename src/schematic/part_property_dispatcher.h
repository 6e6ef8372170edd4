#pragma once
// The one road to an item's properties (double click, the settings tool,
// Ctrl+1, the edit states): which dialog an item has, opening it, and
// applying a modal dialog's OK to the circuit.
#include <cstdint>
#include <string_view>

#include "model/circuit_model.h"
#include "schematic/part_dialog_factory.h"

namespace zb {

// Hit kinds an item is named by (as the hit tests give them).
inline constexpr int kEditJunction = 1;
inline constexpr int kEditWire = 2;
inline constexpr int kEditPart = 3;
inline constexpr int kEditSheetObject = 4;

// What the dispatcher needs of the schematic window beyond the model's host.
class PropertyDispatchHost {
 public:
  virtual ~PropertyDispatchHost() = default;
  // The circuit's feature word; with bit 0 set the model families are edited
  // in the model library's part-model dialogs.
  virtual std::uint32_t FunctionCodeWord() const { return 0; }
  // Ends the window's mouse capture.
  virtual void ReleaseCapture() {}
  // Whether entry `index` of the sheet-object list exists.
  virtual bool HasSheetObject(int /*index*/) const { return false; }
  // Runs that object's settings: 1 when it changed, 2 when there is nothing
  // to set.
  virtual int OpenSheetObjectSettings(int /*index*/) { return kDialogCancel; }
};

// The dialog a part kind opens: a part_dialog:: resource number (0 for
// none), and the model library's family when it has part-model dialogs.
struct PartDialogChoice {
  int dialog = 0;
  std::string_view category;  // "OpAmp", "Diod", "Tr", "Fet" or empty
};
PartDialogChoice PartDialogOf(PartKind kind);

class PartPropertyDispatcher {
 public:
  PartPropertyDispatcher(CircuitModel& model, PartDialogFactory& dialogs,
                         PropertyDispatchHost& host)
      : model_(model), dialogs_(&dialogs), host_(host) {}

  void SetDialogFactory(PartDialogFactory& dialogs) { dialogs_ = &dialogs; }

  // `mode` is the item's hit kind, `index` its table index (for sheet
  // objects, of the sheet-object list). With `open` clear only answers
  // whether the item has a dialog; with it set opens the dialog (or brings
  // an open part-model dialog up to date) and applies an OK. True when the
  // item has a dialog.
  bool EditPartProperties(int mode, int index, bool open);

 private:
  bool EditPart(int index, bool open);
  bool EditSheetObject(int index, bool open);
  int RunFilterDesigner(int index);
  void ApplyOk(int index);
  // Every road that opens ends by releasing the mouse.
  bool Done(bool result);

  CircuitModel& model_;
  PartDialogFactory* dialogs_;
  PropertyDispatchHost& host_;
};

}  // namespace zb
