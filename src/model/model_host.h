#pragma once
// What the model's operations need of the window that owns the model and of
// the rest of the program. The schematic window implements it; tests use a
// fake. Operations other than OwnerWindow have harmless defaults so that a
// host only implements what it has.
#include <string>
#include <string_view>
#include <vector>

#include "model/part_kind.h"
#include "platform/message_box.h"

namespace zb {

class GeneratorLines;
class PartGeometry;
class SignalFileSlots;

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // The window that owns the model's message boxes (a QWidget* in the UI),
  // or null.
  virtual const void* OwnerWindow() const = 0;

  // Message boxes of the model's operations (UTF-8 text and caption).
  virtual int ShowMessage(std::string_view text, std::string_view caption,
                          unsigned flags = platform::kMbOk) {
    return platform::MessageBox(OwnerWindow(), text, caption, flags);
  }

  // The schematic window's status-bar text (UTF-8).
  virtual void SetStatusText(std::string_view /*text*/) {}

  // Redraw requests, rectangles in sheet units.
  virtual void InvalidateAll(bool /*erase*/) {}
  virtual void InvalidateSheetRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                   bool /*erase*/) {}

  // A digital tester whose probe nets changed reads its values again.
  virtual void RequestTesterUpdate(int /*tester*/) {}
  // Digital tester 1..8: whether its window exists, its measuring mode (2 is
  // current) and the resistance it puts between its probes in that mode.
  struct TesterState {
    bool exists = false;
    int mode = 0;
    double resistance = 0.0;
  };
  static constexpr int kTesterCurrentMode = 2;
  virtual TesterState Tester(int /*tester*/) const { return {}; }
  // The status bar shows the zoom and the netlist's node count against its
  // limit.
  virtual void ShowZoomAndNodeStatus(int /*node_count*/) {}
  // The undo history records a checkpoint after a completed netlist build.
  virtual void TakeUndoSnapshot() {}
  // Graph sheet objects that show a part (-1: all) recompute.
  virtual void NotifyGraphs(int /*part_index*/) {}

  // Terminal points of placed parts (the schematic window's symbols). Without
  // it parts have no terminals.
  virtual const PartGeometry* Geometry() const { return nullptr; }
  // The application's generator source lines and the sound-file window's
  // input slots, or null when the program has none.
  virtual GeneratorLines* SourceLines() { return nullptr; }
  virtual SignalFileSlots* SignalFiles() { return nullptr; }
  // Rebuilds the netlist after an edit (non-zero: with an undo checkpoint).
  virtual void BuildNetlist(int /*checkpoint*/) {}
  // Stops the window's automatic scrolling after a refused placement.
  virtual void StopAutoScroll() {}
  // The part's box needs repainting (its texts changed).
  virtual void InvalidatePart(int /*part_index*/) {}
  // The model library's default model of a kind, while the program places
  // parts with library models: the family's name (CP932) and the default
  // parameter values in row order. False: the kind takes the built-in values.
  virtual bool DefaultPartModel(PartKind /*kind*/, std::string& /*name*/,
                                std::vector<double>& /*values*/) {
    return false;
  }
};

}  // namespace zb
