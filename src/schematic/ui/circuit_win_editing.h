#pragma once
// The schematic window as the editing controller's host: view, scrolling,
// window timers, focus, cursors, the probe tooltip and the frame's services;
// the feedback drawing, which inverts the pictures on the window's backing
// image and keeps the ledger of what is shown; and what the selection
// editing asks of the window (area pictures, the sheet objects of a set).
#include <QCursor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "schematic/edit_feedback.h"
#include "schematic/edit_host.h"
#include "schematic/selection_host.h"

namespace zb {

class TCircuitWin;

// The cursor picture's hot spot: the centre of the magnifier's lens.
inline constexpr int kZoomCursorHotSpot = 12;

class CircuitWinEditing : public QObject,
                          public EditHost,
                          public EditFeedback,
                          public SelectionHost {
 public:
  explicit CircuitWinEditing(TCircuitWin& window);
  ~CircuitWinEditing() override;

  const FeedbackLedger& Ledger() const { return ledger_; }
  // The cursor a frame command gave a tool.
  void SetCommandCursor(int tool, const QCursor& cursor);
  QLabel* Tooltip() const { return qobject_cast<QLabel*>(tooltip_.data()); }
  QWidget* TooltipWindow() const { return tooltip_; }
  // Makes the probe tooltip's label window (the courseware's sheet-object
  // label) at a position with a text; without one a plain label serves.
  using ProbeLabelMaker = std::function<QWidget*(IntPoint position, std::string_view text)>;
  void SetProbeLabelMaker(ProbeLabelMaker maker) { label_maker_ = std::move(maker); }
  // The cursors of zoom mode, read from the data folder's cursors.
  const QCursor& ZoomCursor(bool zoom_in);
  bool TimerRunning(int id) const;

  // --- EditHost.
  EditView View() const override;
  void ScrollToSheet(SheetPoint origin) override;
  void ZoomAtMouse() override;
  void StartTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  bool HasFocus() const override;
  void TakeFocus() override;
  void SetToolCursor(int code) override;
  void ShowProbeTooltip(IntPoint position, std::string_view text) override;
  void CloseTooltip() override;
  void HideProbeMarker(int marker) override;
  void PlaceTesterWindow(int tester_slot, bool show) override;
  void NetlistBuilt(bool snapshot) override;
  void PauseInstruments() override;
  void ResumeInstruments() override;
  void ResetToolState() override;
  bool PaletteOpen() const override;
  void ShowContextMenu(int mode, int tool, bool switches) override;
  void RunCommand(int command) override;
  void EndZoomMode() override;
  void ShowFrame(bool show) override;
  std::uint32_t FunctionCodeWord() const override;
  bool EditPartProperties(int mode, int index, bool open) override;
  void EditPartAt(SheetPoint raw) override;
  bool StepFoundItem(int step) override;
  void StopFindHighlight() override;

  // --- EditFeedback.
  void Xor(const FeedbackItem& item) override;
  void Forget(FeedbackKind kind) override;

  // --- SelectionHost.
  void WriteCopyBuffer(int which) override;
  void CopyAreaBitmap(const IntRect& sheet_rect) override;
  void SetWaitCursor(bool wait) override;
  int CountSheetObjects(std::int32_t kind) const override;
  SheetObject* CopySheetObject(SheetObject* source, std::int32_t kind) override;
  void DeleteSheetObject(SheetObject* object) override;
  bool UpdatePartSetupDlg(PartKind kind, int part_index, int mode) override;
  void DeleteStaleModelDlgs() override;

 private:
  TCircuitWin& window_;
  FeedbackLedger ledger_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  QPointer<QWidget> tooltip_;
  ProbeLabelMaker label_maker_;
  int command_tool_ = -1;
  QCursor command_cursor_;
  std::array<std::optional<QCursor>, 2> zoom_cursors_;
};

}  // namespace zb
