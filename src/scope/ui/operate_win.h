#pragma once
// A floating panel of an instrument window: a small tool window that shows
// one area of its owner's face at its own scale, painted by the owner's
// painters, and passes its mouse input to the owner's face operations with
// the point moved into the owner's face. The two panels of an owner live and
// die together. The oscilloscope's and the analyser's panels derive from it.
#include <QImage>
#include <QWidget>

#include "common/int_point.h"
#include "schematic/base_zolvery_window_panels.h"
#include "scope/panel_geometry.h"

namespace zb {

class TBaseZolveryWindow;

class OperateWin : public QWidget, public InstrumentPanel {
  Q_OBJECT

 public:
  // A panel of `owner` at the owner's panel size factor (tenths) x 0.1;
  // registered in the owner's panel stacking order. `owner_zoom` is the
  // owner's face scale now.
  OperateWin(TBaseZolveryWindow* owner, const QString& caption, PanelKind kind, double size_factor,
             double owner_zoom);
  ~OperateWin() override;

  // --- InstrumentPanel.
  double PanelScale() const override { return scale_; }
  void SetPanelScale(double scale) override { scale_ = scale; }
  void LayoutPanel(int flags) override { Layout(flags); }
  void RefreshPalette() override { UpdateBackground(); }
  void InvalidatePanel() override;
  IntPoint PanelPosition() const override;
  void MovePanel(IntPoint top_left) override;
  void ShowPanel(bool show) override;

  // 1 the area offset, 2 the size, 4 the size applied to the window.
  virtual void Layout(int flags);
  // The owner back at its own scale when a panel's scale is in force.
  bool SyncOwnerScale(double current);
  bool ApplyScaleToOwner(double current);
  // Around the owner's painting into this panel: its panel mode off and its
  // layout at the panel's scale, the painter's origin at the area offset.
  virtual void BeginOwnerDraw(QPainter& painter);
  void EndOwnerDraw(QPainter& painter);
  void UpdateBackground();
  // The owner's face scale changed.
  void SetOwnerZoom(double zoom) { owner_zoom_ = zoom; }
  double OwnerZoom() const { return owner_zoom_; }
  IntPoint AreaOffset() const { return area_offset_; }
  PanelKind Kind() const { return kind_; }
  // The owner forgets its panels (the window is going).
  void ForgetOwner() { owner_ = nullptr; }
  // At the stored place beside the owner, or the default one, kept on the
  // screen.
  void PlaceBesideOwner();
  // Into a print or preview at `ratio` (tenths), e the panel's scale in
  // tenths.
  void DrawForPrint(QPainter& painter, int ratio, int e);

 protected:
  // The owner's painters for this panel's area.
  virtual void PaintOwnerArea(QPainter& painter) = 0;
  // Where this panel's area lies in the owner's face at its present layout.
  virtual IntPoint OwnerAreaOrigin() const = 0;
  // The owner's stored position of this panel, relative to the owner.
  virtual IntPoint& StoredRelativePosition() = 0;
  // The owner's panel size factor after the settings dialog.
  virtual void SetOwnerSizeFactor(double /*tenths*/) {}
  // Closing either panel asks the owner to take the pair away.
  virtual void ClosePair() {}
  TBaseZolveryWindow* Owner() const { return owner_; }
  void StorePosition();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Forward { kDown, kMove, kUp };
  void ForwardMouse(Forward what, QPoint point);
  void RenderBacking();

  TBaseZolveryWindow* owner_;
  PanelKind kind_;
  double scale_;
  IntPoint size_{};
  IntPoint area_offset_{};
  double owner_zoom_;
  int saved_panel_mode_ = 0;
  QImage backing_;
  // A click is being passed to the owner, painting into `backing_`; an
  // invalidation meanwhile is kept until it ends.
  bool forwarding_ = false;
  bool stale_ = false;
  bool closing_ = false;
};

}  // namespace zb
