#pragma once
// The frequency analyser window: a top-level window owned by the schematic
// window, stepped by its tick, showing its panel and graph on a backing
// image. The analyser's state, sweep and panel rules are FrqAnalyser and
// FrqPanelInput; this class draws them, runs the marker buttons' timers,
// keeps the window placed and carries the settings record.
#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <array>
#include <memory>
#include <optional>

#include "analyser/frq_analyser.h"
#include "analyser/frq_environment.h"
#include "analyser/frq_panel_elements.h"
#include "analyser/frq_panel_input.h"
#include "analyser/frq_readouts.h"
#include "analyser/frq_record_transfer.h"
#include "analyser/frq_window_rules.h"
#include "common/ui/face_fonts.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/instrument_face_drawing.h"
#include "schematic/ui/instrument_record_link.h"
#include "schematic/ui/instrument_window_factory.h"

namespace zb {

class InstrumentOwner;
class FrqCheckWin;
class FrqOperateWin;

class TFrqWin : public TBaseZolveryWindow,
                public InstrumentRecordLink,
                public InstrumentFaceDrawing,
                private FrqAnalyserView,
                private FrqGraphPainter {
  Q_OBJECT

 public:
  // Analyser `number` of `owner` with its caption ("4CH FrequencyAnalyzer.1");
  // made hidden, laid out when it is first shown.
  TFrqWin(InstrumentOwner& owner, const QString& caption, int number, FrqEnvironment& environment);
  ~TFrqWin() override;

  // False when a global block could not be had: the window is not used.
  bool Ready() const { return analyser_->Ready(); }
  FrqAnalyser& Analyser() { return *analyser_; }
  FrqSettings& Settings() { return analyser_->Settings(); }
  const FrqSettings& Settings() const { return analyser_->Settings(); }
  const FrqLayout& Layout() const { return analyser_->Layout(); }
  int Number() const { return Settings().InstrumentNumber; }
  FrqPanelInput& Input() { return input_; }
  // The window's image as it stands.
  const QImage& FaceImage() const { return image_; }
  bool PanelsOpen() const { return operate_ != nullptr; }
  FrqCheckWin* CheckPanel() const { return check_; }
  FrqOperateWin* OperatePanel() const { return operate_; }

  // --- TBaseZolveryWindow.
  void Step() override;
  bool HasError() override { return analyser_->HasError(); }
  void ClearError() override { analyser_->ClearError(); }
  void SetTraceOrder(int how) override { zb::SetTraceOrder(Settings(), how); }
  void PanelMouseDown(QPainter& painter, QPoint& point) override;
  void PanelMouseMove(QPainter& painter, QPoint& point) override;
  void PanelMouseUp(QPainter& painter, QPoint& point) override;
  double SetZoom(double scale, bool clear_curves, bool /*unused*/) override;
  void SizeChanged(unsigned size_type, QSize& size) override;
  int GetPanelMode() override { return Settings().PanelMode; }
  void SetPanelMode(int mode) override { Settings().PanelMode = mode; }
  void TakeDrawingObjects() override;

  // Stores the placement and the panel word with the frame; false while
  // the schematic window lets no instrument act (the print preview).
  bool CanClose() override;

  // --- Lifecycle (InstrumentRecordLink).
  // The settings record (194 bytes) and its restore (-1 in full, an odd
  // mode the probes only).
  void SaveToRecord(std::span<std::uint8_t> record) override;
  void LoadFromRecord(std::span<const std::uint8_t> record, int mode) override;
  void SetRestoredFromRecord() override { restored_from_record_ = true; }
  // Places the window as the frame keeps it, opens the panels when asked
  // and shows it unless its record says hidden.
  void PerformCreate() override;
  // As the user closes it: the number back, the probes parked.
  void CloseWindow() override;

  // --- Printing and the circuit picture (InstrumentFaceDrawing).
  double FaceZoom() const override { return Layout().Scale; }
  void SetPrinting(bool printing) override { analyser_->SetPrinting(printing); }
  bool Printing() const override { return analyser_->Printing(); }
  QPoint PanelOffset() const override { return DrawingOffset(); }
  void DrawGraph(QPainter& painter, int /*mode*/) override { DrawGraph(painter); }
  void DrawPanelsForPrint(QPainter& painter, int ratio) override;

  // --- Floating panels.
  void OpenPanels();
  void ClosePanels();
  // The operate panel's eight element places, at its scale.
  void SetPanelValues(const FrqPanelPlaces& places) { analyser_->Layout().SetPanelValues(places); }
  // Positions of the panels relative to the window (0 x: none).
  IntPoint& StoredCheckPosition() { return geometry_.CheckPanel; }
  IntPoint& StoredOperatePosition() { return geometry_.OperatePanel; }
  // Around a floating panel's drawing and input: the window laid out at
  // the panel's scale Sp, in the full panel mode, drawing nothing of its
  // own; afterwards back at its scale, redrawn when the input asked for it.
  void BeginPanelScale(double panel_scale);
  void EndPanelScale();
  // Between the two: the analyser back at its own scale for a control to
  // act, still drawing nothing of its own until the end.
  void SyncOwnerScale();
  int PanelScaleTenths() const { return geometry_.PanelScale; }
  void SetPanelScaleTenths(int tenths) { geometry_.PanelScale = tenths; }

  // --- Painting into a painter at the window's panel origin (0, 0).
  // parts: -1 everything of the window, 1 background and border, 2 the
  // graph with its labels, 4 the operation elements, 8 the marker group.
  void DrawPanel(QPainter& painter, int parts) override;
  // The stored curves of the current sweep.
  void DrawGraph(QPainter& painter);
  void DrawControl(QPainter& painter, int state, int x, int y, int w, int h, int shape,
                   const QString& label, int style);
  void DrawValueBox(QPainter& painter, int x, int y, int w, int h, const FrqValueBox& box);
  // The marker group's readouts.
  void DrawReadouts(QPainter& painter);
  // A floating panel's own caption, in the panel font of the window's
  // present scale, black on the panel's grey, right-aligned on its baseline
  // at `right_end`.
  void DrawPanelCaption(QPainter& painter, QPoint right_end, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // --- FrqAnalyserView (during a step, into the image).
  FrqGraphPainter& Graph() override { return *this; }
  void DrawGraphFrame() override;
  void DrawReadouts() override;
  void ShowTooLarge() override;
  void ClearModelChanged() override;
  // --- FrqGraphPainter.
  void CurveSegment(int channel, int curve, const FrqSegment& segment) override;
  void MarkerLine(int marker, int x, int top, int bottom) override;

  // A painter on the image at the window's drawing origin, or the one in
  // use.
  class ImagePainter;
  QPainter& Active();
  void RenderImage();
  void Relayout(FrqSizeType type, int width, int height,
                FrqWidthSource source = FrqWidthSource::kWindow);
  // The re-layout creation and the panel toggle ask for: the normal size's
  // width (times 0.651 with the panels open), the normal size kept.
  void RelayoutAtNormalSize();
  void ApplyPanelResult(const FrqPanelResult& result);
  void MakeFile();
  void MoveMarker(int step);
  FrqCircuitState CircuitState() const;
  QPoint DrawingOffset() const;
  FrqElementState ElementState() const;

  // Pieces of DrawPanel.
  void DrawGraphFrameInto(QPainter& p);
  void DrawFrequencyLabels(QPainter& p);
  void DrawLevelLabels(QPainter& p);
  void DrawPhaseLabels(QPainter& p);
  void DrawPanelBorder(QPainter& p);
  void DrawElement(QPainter& p, FrqElement element, const FrqRect& place);
  void DrawSingleElements(QPainter& p);
  void DrawSweepGroup(QPainter& p);
  void DrawScaleGroup(QPainter& p);
  void DrawMarkerGroup(QPainter& p);
  // A group's label at `baseline` (design units) inside the group, and
  // above `bottom` (pixels) when that is given.
  PlacedCaption PlaceGroupLabel(const QFont& font, const FrqRect& group, int baseline,
                                const QString& text, int bottom = 0) const;
  // A group's title, in `font` or smaller, above the first row's label.
  PlacedCaption PlaceGroupTitle(const FrqRect& group, const FrqGroupLabels& labels,
                                const QFont& font) const;
  void DrawGroupLabel(QPainter& p, const FrqRect& group, const PlacedCaption& placed,
                      const QString& text, int entry);
  // The title, the first row's label and the second row's at its baseline.
  void DrawGroupLabels(QPainter& p, const FrqRect& group, const FrqGroupLabels& labels,
                       int row2_baseline);
  QColor Palette(int entry) const;
  QColor TraceColour(int channel, int curve) const;

  InstrumentOwner& owner_;
  FrqEnvironment& env_;
  std::unique_ptr<FrqAnalyser> analyser_;
  FrqPanelInput input_;
  FrqWindowSizing sizing_;
  // The client size the window last fitted itself to.
  QSize fitted_size_;
  FrqWindowGeometry geometry_;
  QImage image_;
  QPainter* painter_ = nullptr;  // the painter of the drawing in progress
  QFont font1_, font2_;
  std::array<QColor, 64> palette_{};
  std::array<QColor, 16> traces_{};
  QBasicTimer timer1_, timer2_, timer3_;
  bool created_ = false;
  bool closed_ = false;
  bool panel_scale_active_ = false;
  bool render_pending_ = false;
  double own_scale_ = 0.0;
  std::optional<FrqPanelResult> deferred_;
  int own_panel_mode_ = 0;
  bool file_maker_running_ = false;
  bool panels_attached_ = false;
  bool restored_from_record_ = false;
  FrqCheckWin* check_ = nullptr;
  FrqOperateWin* operate_ = nullptr;
};

// The schematic window's maker of analyser windows: null when the
// analyser's memory could not be had (the program is ending), so that no
// window half made is stepped.
InstrumentWindowFactory::Maker MakeFrqWindowMaker(FrqEnvironment& environment);

}  // namespace zb
