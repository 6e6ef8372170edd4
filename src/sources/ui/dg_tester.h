#pragma once
// The digital tester: a small window on the schematic's drawing area beside
// its Plus probe that shows the voltage between its probes, the current
// through them or the readings of the part its Plus probe touches, measured
// on the continuous analysis' results at each step after the analysis asked.
// Its popup menu sets the digits, meter, hold, single-step mode, the
// analysis' step time and reset; clicks it does not use go on to the
// schematic window.
#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schematic/probe_marker_geometry.h"
#include "schematic/sheet_object_window.h"
#include "schematic/tester_link.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/instrument_record_link.h"
#include "schematic/ui/instrument_window_factory.h"
#include "sources/dg_tester_state.h"
#include "sources/tester_host.h"

class QMenu;
class QMouseEvent;

namespace zb {

class InstrumentOwner;

class TDgTester : public TBaseZolveryWindow,
                  public DigitalTesterLink,
                  public InstrumentRecordLink,
                  public SheetObjectWindow,
                  public ProbeMarkerInstrument,
                  private TesterHost {
  Q_OBJECT

 public:
  // Tester `number` (0..7) of `owner`, hidden until shown; the schematic's
  // tester count grows by one.
  TDgTester(InstrumentOwner& owner, const QString& caption, int number);
  ~TDgTester() override;

  // --- The tick.
  // Follows the colour scheme and the zoom, then measures when asked to.
  void Step() override;
  bool HasError() override { return false; }
  void TakeDrawingObjects() override;

  // --- DigitalTesterLink.
  void SetUpdateFlag() override { state_.UpdateFlag = true; }
  void RequestUpdate() override;
  ModelHost::TesterState TesterState() const override;
  bool ResistorInCircuit() const override { return state_.IsAmmeter() && state_.ResistorPresent; }
  void InvalidateTester() override;
  TesterReadoutView Readout() const override;

  // --- InstrumentRecordLink: the 64-byte TesterRecord.
  void SaveToRecord(std::span<std::uint8_t> record) override;
  // Any odd mode (-1 included) applies the whole record: the window goes
  // beside its Plus probe, so the stored rectangle only matters there. A
  // record shorter than 64 bytes changes nothing.
  void LoadFromRecord(std::span<const std::uint8_t> record, int mode) override;
  void SetRestoredFromRecord() override {}
  // Shown beside its Plus probe.
  void PerformCreate() override;
  // The number given back, the probes parked and their markers hidden.
  void CloseWindow() override;

  // --- SheetObjectWindow: a tester in the schematic's stacking order.
  std::int32_t WindowId() const override { return kTesterWindowKind; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return false; }
  IntRect SheetRect() const override;
  void Repaint() override { update(); }

  // --- ProbeMarkerInstrument: the Plus probe's marker words.
  Kind MarkerInstrumentKind() const override { return Kind::kTester; }
  void MarkerWords(int slot, std::int32_t& o, std::int32_t& d) const override;

  // --- Commands of the popup menu (14033-14043); false for other ids.
  bool EvCommand(int command);
  std::optional<bool> CommandChecked(int command) const;
  bool CommandEnabled(int command) const;
  // The popup menu 14030 with its states, owned by the caller.
  QMenu* MakePopupMenu(QWidget* parent);
  // The step-time prompt: given the current text, the text typed, or none
  // on Cancel. By default the one-value prompt dialog.
  using StepTimePrompt = std::function<std::optional<std::string>(const std::string&)>;
  void SetStepTimePrompt(StepTimePrompt prompt) { step_time_prompt_ = std::move(prompt); }

  DgTesterState& State() { return state_; }
  const DgTesterState& State() const { return state_; }
  int Number() const { return state_.Number; }
  // The colour the display is cleared with now (hold, single step, normal).
  QColor DisplayBackground() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // --- TesterHost.
  CircuitModel& Model() override;
  bool HasResult() override;
  void GetBuffers(AnalysisResultView& view) override;
  bool AmmeterInCircuit(int tester, double& resistance) override;

  // A left click or double click on the display: the tester's own use of it,
  // or false when it goes on to the schematic.
  bool LeftClick();
  // Hands a mouse event on to the schematic's drawing area.
  void Forward(QMouseEvent* event);
  void UpdateCursor();
  void AskStepTime();
  // Closes from the menu or the delete tool: the netlist loses the tester.
  void CloseByUser();
  // Resizes beside the probe (or out of sight) for the display size.
  void ApplySize();
  void RepaintAllTesters();
  int Zoom() const;
  // The display's size in sheet units: the rule's, widened and deepened
  // where the readout font needs more for the widest and tallest reading
  // the display can show.
  TesterSize DisplaySize() const;
  // How far right of a line's left edge and below its top `lines` put ink
  // in the readout font at `zoom`, in pixels.
  static QPoint InkReach(const std::vector<std::string>& lines, int zoom);
  // The lines shown now that the display must hold whole.
  std::vector<std::string> ShownLines() const;
  // Where the lines start in the window, in pixels.
  static constexpr int kTextLeft = 2;

  InstrumentOwner& owner_;
  DgTesterState state_;
  ColorRef display_color_ = 0;
  ColorRef text_color_ = 0;
  bool closed_ = false;
  bool counted_ = true;
  bool press_forwarded_ = false;
  StepTimePrompt step_time_prompt_;
  // The reach of the reading range, kept until what it depends on changes.
  struct RangeKey {
    int digits, mode, kind;
    std::string part;
    int zoom;
    friend bool operator==(const RangeKey&, const RangeKey&) = default;
  };
  struct ReadingRangeInk {
    RangeKey key;
    std::vector<std::string> lines;
    QPoint reach;
  };
  mutable std::optional<ReadingRangeInk> range_;
  // The background state last drawn by any tester.
  static TesterBackground last_background_;
};

// The schematic window's maker of tester windows (command 806, files, undo).
InstrumentWindowFactory::Maker TesterWindowMaker();

}  // namespace zb
