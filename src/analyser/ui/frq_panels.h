#pragma once
// The analyser's two floating panels: the check panel shows the marker
// group with its readouts, the operate panel the toggles, the sweep and
// scale groups and MakeFile. Each paints its area of the owner's panel at
// its own scale Sp (on the screen, and into a print beside the owner's
// face) and hands its mouse input to the owner with the point moved into
// the owner's panel; the two live and die together.
#include <QImage>
#include <QWidget>

#include "analyser/frq_panel_elements.h"
#include "schematic/base_zolvery_window_panels.h"

namespace zb {

class TFrqWin;

class FrqPanelWin : public QWidget, public InstrumentPanel {
  Q_OBJECT

 public:
  FrqPanelWin(TFrqWin* owner, FrqPanel kind);
  ~FrqPanelWin() override;

  // --- InstrumentPanel.
  double PanelScale() const override { return scale_; }
  void SetPanelScale(double scale) override { scale_ = scale; }
  void LayoutPanel(int flags) override { Layout(flags); }
  void InvalidatePanel() override { update(); }
  IntPoint PanelPosition() const override { return {x(), y()}; }
  void MovePanel(IntPoint top_left) override { move(top_left.x, top_left.y); }
  void ShowPanel(bool show) override { setVisible(show); }

  // 1 the view origin, 2 the size, 4 the size applied and repainted.
  void Layout(int flags);
  IntPoint ViewOrigin() const { return origin_; }
  FrqPanel Kind() const { return kind_; }
  // The owner's point under a point of the panel.
  QPoint ToOwner(QPoint point) const { return point + QPoint(origin_.x, origin_.y); }
  // The panel as it would paint now.
  QImage Render();
  // Into a print or picture whose origin is the owner's face: beside it as
  // the panel stands beside the window, at the print `ratio` with the
  // panel's own scale `e` in tenths (the panel is laid out for the print).
  void DrawForPrint(QPainter& painter, int ratio, int e);
  void RedrawReadouts() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The panel's elements, the owner laid out at the panel's scale.
  void PaintElements(QPainter& p);
  IntPoint& StoredPosition();
  void StorePosition();

  TFrqWin* owner_;
  FrqPanel kind_;
  double scale_;
  IntPoint origin_{};
};

class FrqCheckWin : public FrqPanelWin {
  Q_OBJECT
 public:
  explicit FrqCheckWin(TFrqWin* owner) : FrqPanelWin(owner, FrqPanel::kCheck) {}
};

class FrqOperateWin : public FrqPanelWin {
  Q_OBJECT
 public:
  explicit FrqOperateWin(TFrqWin* owner) : FrqPanelWin(owner, FrqPanel::kOperate) {}
};

}  // namespace zb
