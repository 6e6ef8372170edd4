#pragma once
// The oscilloscope window: a top-level window owned by the schematic window,
// stepped by its tick, showing a painted face on a backing image. Its face
// state, layout and controls are the ScopeFace it owns; this class draws
// them, runs their timers and dialogs, keeps the window and its floating
// panels placed, and carries the settings record.
#include <QBasicTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "schematic/probe_marker_geometry.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/instrument_face_drawing.h"
#include "schematic/ui/instrument_record_link.h"
#include "scope/osc_record_transfer.h"
#include "scope/scope_environment.h"
#include "scope/scope_face.h"
#include "scope/scope_run.h"
#include "scope/scope_spectra.h"
#include "scope/ui/scope_colors.h"

namespace zb {

class InstrumentOwner;
class TrnCheckWin;
class TrnOperateWin;

class TTrnWin : public TBaseZolveryWindow,
                public ScopeFaceHost,
                public InstrumentRecordLink,
                public InstrumentFaceDrawing,
                public ProbeMarkerInstrument {
  Q_OBJECT

 public:
  // Scope `number` of `owner` with its caption ("4CH OscilloScope.1"); made
  // hidden, laid out when it is created on the screen (PerformCreate).
  TTrnWin(InstrumentOwner& owner, const QString& caption, int number,
          ScopeEnvironment& environment);
  ~TTrnWin() override;

  ScopeFace& Face() { return face_; }
  ScopeState& State() { return face_.State(); }
  const ScopeState& State() const { return face_.State(); }
  const ScopeLayout& Layout() const { return face_.Layout(); }
  const ScopeColors& Colors() const { return colors_; }
  // The face as it stands between paints.
  const QImage& FaceImage();
  TrnOperateWin* OperatePanel() const { return operate_; }
  TrnCheckWin* CheckPanel() const { return check_; }

  // --- TBaseZolveryWindow.
  // Follows the colour scheme and advances the scope's own run.
  void Step() override;
  bool HasError() override;
  void ClearError() override;
  void PanelMouseDown(QPainter& painter, QPoint& point) override;
  void PanelMouseMove(QPainter& painter, QPoint& point) override;
  void PanelMouseUp(QPainter& painter, QPoint& point) override;
  double SetZoom(double scale, bool reset, bool layout_only) override;
  void SizeChanged(unsigned size_type, QSize& size) override;
  int GetPanelMode() override { return State().PanelMode; }
  void SetPanelMode(int mode) override { State().PanelMode = mode; }
  void TakeDrawingObjects() override;
  // Stores the placement and the panel word with the frame's settings and
  // finishes a recording.
  bool CanClose() override;

  // --- Lifecycle (InstrumentRecordLink).
  void SaveToRecord(std::span<std::uint8_t> record) override;
  void LoadFromRecord(std::span<const std::uint8_t> record, int mode) override;
  void SetRestoredFromRecord() override { State().RestoredFromRecord = true; }
  void PerformCreate() override;
  void CloseWindow() override;
  // Lays the face out at its scale (after construction).
  void SetupWindow();

  // --- Printing and the circuit picture (InstrumentFaceDrawing).
  double FaceZoom() const override { return State().Zoom; }
  void SetPrinting(bool printing) override { State().Printing = printing; }
  bool Printing() const override { return State().Printing; }
  QPoint PanelOffset() const override;
  void DrawPanel(QPainter& painter, int parts) override;
  void DrawTraces(QPainter& painter, int from_ring) override;
  void DrawProgressBar(QPainter& painter, int value) override;
  void DrawPanelsForPrint(QPainter& painter, int ratio) override;

  // --- The painters of the face (into a painter at the face's origin).
  void DrawControl(QPainter& p, int flags, int x, int y, int w, int h, int type,
                   const QString& caption, int kind, int extra);
  void DrawControl(QPainter& p, int flags, const FaceRect& r, int type, const QString& caption,
                   int kind, int extra = 0) {
    DrawControl(p, flags, r.x, r.y, r.w, r.h, type, caption, kind, extra);
  }
  void DrawBezel(QPainter& p, int x, int y, int w, int h);
  void DrawGraticule(QPainter& p);
  void DrawZeroMarkers(QPainter& p, bool draw);
  void DrawZeroMarker(QPainter& p, bool draw, int channel, int y);
  // A channel's zero marker with its zero line at `y`: the flag, its
  // number and where that is written, and the box both cover.
  struct ZeroMarkerShape {
    QPolygon outline;
    QString number;
    QPoint label;
    QRect box;
  };
  ZeroMarkerShape ZeroMarkerAt(int channel, int y) const;
  // The boxes of every channel's zero marker as they stand now.
  std::vector<QRect> ZeroMarkerBoxes() const;
  // The margin left of the screen with every zero marker (and the dB
  // labels), drawn afresh.
  void RedrawZeroMarkers(QPainter& p);
  // That margin: between the face's rim and the screen's frame, above the
  // buttons under the screen.
  QRect ScreenMargin() const;
  void DrawTimeBaseArea(QPainter& p);
  void DrawTimeBaseReadout(QPainter& p);
  void DrawTriggerModeButtons(QPainter& p);
  void DrawFreezeButton(QPainter& p);
  void DrawNewButton(QPainter& p);
  void DrawPanelsButton(QPainter& p);
  void DrawLastChannelButton(QPainter& p);
  void DrawExportButton(QPainter& p);
  void DrawTriggerSetupArea(QPainter& p);
  void DrawChannelPanel(QPainter& p, int channel);
  void DrawScaleReadout(QPainter& p, int channel);
  void DrawMeasureArea(QPainter& p);
  void DrawMeasurePanel(QPainter& p, bool peak);
  void DrawMeasureReadouts(QPainter& p);
  void DrawValueReadouts(QPainter& p);
  void DrawDbReadouts(QPainter& p);
  void DrawCursorTimeReadout(QPainter& p);
  void DrawReadoutBox(QPainter& p, const FaceRect& box, const QString& text);
  void DrawMeasureChannelLabel(QPainter& p, int channel);
  void DrawProgressFrame(QPainter& p, int which);
  void DrawSourceProgress(QPainter& p, int force);
  void DrawProgressBars(QPainter& p);
  void DrawSoundSetButton(QPainter& p);
  void DrawSoundWriteButton(QPainter& p);
  void DrawFftButtons(QPainter& p);
  void DrawFrqMaxArea(QPainter& p);
  void DrawFrqMaxReadout(QPainter& p);
  void DrawFftWindowButton(QPainter& p);
  void DrawSpectrumGraticule(QPainter& p);
  void DrawDbLabels(QPainter& p, bool clear);
  void DrawSpectra(QPainter& p);
  void DrawSpectrum(QPainter& p, int channel, int n, bool draw);

  // --- Floating panels.
  void OpenPanels();
  // Both panels go; the face is laid out again without them.
  void ClosePanels();
  bool PanelsShown() const { return operate_ != nullptr; }

  // --- ScopeFaceHost.
  void Redraw(ScopeArea area, int argument) override;
  void DrawTriggerCross(IntPoint at) override;
  void DrawZeroMarker(int channel, bool draw) override;
  void DrawCursorLines(int which) override;
  bool StartTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  bool InstrumentsOperable() const override;
  bool PanelsExist() const override;
  void PauseInstruments() override;
  void ResumeInstruments() override;
  void RunSoundSettings(WaveFormat& format) override;
  std::optional<std::filesystem::path> ChooseSoundFile() override;
  bool BeginWaveFile(const std::filesystem::path& path, int slot,
                     const WaveFormat& format) override;
  void FinishWaveFile(int slot) override;
  int PutSoundSample(int slot, double value) override;
  void TogglePanels() override;
  void SyncOwnerScale() override;
  double SamplingPartValue() const override;
  int NetlistGeneration() const override;
  void UpdateChannelMeans() override;
  // Computes the spectra of a complete record and draws them.
  void RefreshSpectra() override;
  void ExportAnalysisText() override;
  bool WindowIconic() const override;
  void FlashWindow() override;

  // --- ProbeMarkerInstrument: the run's arrow and current-sign words.
  Kind MarkerInstrumentKind() const override { return Kind::kScope; }
  void MarkerWords(int slot, std::int32_t& o, std::int32_t& d) const override;
  const ScopeSpectra& Spectra() const { return spectra_; }

  // The scope's own run of the circuit.
  ScopeRun& Run() { return *run_; }

  // The right button's dialog (the simulation conditions), run with the
  // instruments paused.
  void SetConditionsDialog(std::function<void(TTrnWin&)> dialog) {
    conditions_dialog_ = std::move(dialog);
  }

  // The window timers running (for tests).
  bool TimerActive(int id) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // A painter on the face image at the face's own scale and origin (the
  // painter of a paint in progress when there is one); the scale a panel
  // lent out comes back afterwards.
  class FacePaint {
   public:
    explicit FacePaint(TTrnWin& window);
    ~FacePaint();
    FacePaint(const FacePaint&) = delete;
    FacePaint& operator=(const FacePaint&) = delete;
    explicit operator bool() const { return painter_ != nullptr; }
    QPainter& operator*() { return *painter_; }

   private:
    TTrnWin& window_;
    QPainter* painter_ = nullptr;
    std::optional<QPainter> own_;
    double restore_zoom_ = 0.0;
    bool restore_ = false;
  };

  static bool OnOperatePanelArea(ScopeArea area);
  static bool OnCheckPanelArea(ScopeArea area);
  void DrawTraceLines(QPainter& p);
  void DrawTriggerCrossInto(QPainter& p, IntPoint at);
  void DrawCursorLinesInto(QPainter& p, int which);
  void DrawReadoutWindow(QPainter& p, const FaceRect& r, const QString& text);
  void DrawTitle(QPainter& p, const FaceRect& r, const QString& text, bool underline);
  // EvSize: the face follows the window's client size.
  void EvSize(int type, int width, int height);
  // Paints an area on the face at the face's own scale.
  void RedrawOnFace(ScopeArea area, int argument);
  void DrawArea(QPainter& p, ScopeArea area, int argument);
  void RenderFace();
  // The placement the window keeps for the settings and its record.
  ScopeWindowGeometry Geometry() const;
  void StorePlacement();
  QFont LargeFont() const;
  QFont SmallFont() const;
  QColor ChannelColor(int channel) const;
  void FillArea(QPainter& p, const FaceRect& r, const QColor& fill, const QColor& light,
                const QColor& dark);

  InstrumentOwner& owner_;
  ScopeEnvironment& env_;
  ScopeFace face_{*this};
  ScopeBuffers buffers_;
  std::unique_ptr<ScopeRun> run_;
  ScopeSpectra spectra_;
  ScopeColors colors_;
  ScopeWindowGeometry geometry_;
  QImage face_image_;
  bool face_dirty_ = true;
  // The face's own scale, which the panels' drawing lends out and takes back.
  double face_zoom_ = 0.1;
  TrnOperateWin* operate_ = nullptr;
  TrnCheckWin* check_ = nullptr;
  std::map<int, QBasicTimer> timers_;
  std::function<void(TTrnWin&)> conditions_dialog_;
  QPainter* active_face_painter_ = nullptr;
  // The face's own panel mode, while a panel borrows the face with it off.
  int own_panel_mode_ = 0;
  bool closed_ = false;
  bool in_size_event_ = false;
};

}  // namespace zb
