#pragma once
// Base of every window the schematic window's tick steps: the oscilloscopes,
// frequency analysers, digital testers, the hidden continuous analysis and
// the hidden board link. It fixes the operations the tick and the floating
// panels call, with their default bodies, follows colour-scheme changes, and
// moves, shows, hides and prints the window's two floating panels.
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "schematic/base_zolvery_window_panels.h"
#include "schematic/instrument_host.h"
#include "simulation/stepped_window.h"

namespace zb {

// An oscilloscope's or analyser's window: a window of its own with its
// caption, system menu and sizing, minimise, maximise and close boxes, owned
// by the main frame. As a tool window it is a transient of the frame's
// window, which the window system keeps it above and minimises it with.
inline constexpr Qt::WindowFlags kOwnedInstrumentWindowFlags =
    Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

class TBaseZolveryWindow : public QWidget, public SteppedWindow {
  Q_OBJECT

 public:
  // A hidden child of `parent`; `host` is the schematic window that owns it
  // and steps it from now until the window is destroyed.
  TBaseZolveryWindow(QWidget* parent, InstrumentHost* host, const QString& title,
                     int window_id = 0);
  ~TBaseZolveryWindow() override;

  // The operations of the tick and the panels, in their order.
  // Default: follow the colour scheme.
  void Step() override;
  bool HasError() override { return false; }
  virtual void ClearError() {}
  virtual void SetTraceOrder(int /*how*/) {}
  virtual void PanelMouseDown(QPainter& /*painter*/, QPoint& /*point*/) {}
  virtual void PanelMouseMove(QPainter& /*painter*/, QPoint& /*point*/) {}
  virtual void PanelMouseUp(QPainter& /*painter*/, QPoint& /*point*/) {}
  // Lays the face out for `scale`; returns the previous scale (1.0 here).
  virtual double SetZoom(double /*scale*/, bool /*a*/, bool /*b*/) { return 1.0; }
  virtual void SizeChanged(unsigned /*size_type*/, QSize& /*size*/) {}
  virtual int GetPanelMode() { return 0; }
  virtual void SetPanelMode(int /*mode*/) {}
  virtual void TakeDrawingObjects() {}
  // Asked before the program closes; false keeps it running.
  virtual bool CanClose() { return true; }

  int SteppedWindowId() const override { return window_id_; }

  void SetPanelScale(double scale, int layout_flags) { panels_.SetPanelScale(scale, layout_flags); }
  void DetachPanels() { panels_.DetachPanels(); }
  void AttachPanels() { panels_.AttachPanels(); }
  // Draws both panels into a print or preview; `draw` paints one panel.
  void DrawPanelsInto(QPainter& painter, int ratio,
                      const std::function<void(QPainter&, InstrumentPanel&, int, int)>& draw);

  InstrumentHost* Schematic() const { return host_; }
  ZolveryPanels& Panels() { return panels_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  InstrumentHost* host_;
  int window_id_;
  ZolveryPanels panels_;
};

}  // namespace zb
