#pragma once
// The harbor of the two bars on the Qt frame: each bar is a dock widget,
// docked at an edge of the main window or floating at a stored rectangle,
// with the grip as its title bar while docked.
#include <QDockWidget>
#include <QMainWindow>
#include <array>

#include "app/bar_harbor.h"
#include "app/tool_bars.h"
#include "app/ui/bar_pictures.h"
#include "app/ui/dockable_cnt_bar.h"

namespace zb {

class QtBarHarbor : public QObject, public BarHarbor {
  Q_OBJECT

 public:
  QtBarHarbor(QMainWindow& frame, ToolBars& bars, const BarPictures& pictures);

  QDockWidget* Dock(int bar) const { return docks_[Slot(bar)]; }
  DockableCntBar* Bar(int bar) const { return contents_[Slot(bar)]; }
  // Enabled flags and button states of both bars from the gadget table.
  void ApplyStates();
  // Floating bars stay above the frame when it comes to the front.
  void RaiseFloating();

  // BarHarbor
  void Remove(int bar) override;
  void InsertDocked(int bar, DockEdge edge) override;
  void InsertFloating(int bar, IntPoint top_left) override;
  void Relayout(int bar) override;
  BarWindowState State(int bar) const override;
  IntPoint ScreenSize() const override;
  IntRect FrameRect() const override;

 signals:
  void CommandChosen(int command);

 private:
  static std::size_t Slot(int bar) { return bar == kPartsBar ? 1 : 0; }
  // The user dragged a bar to an edge or out of its dock.
  void UserMoved(int bar);
  // The rectangle in the frame covered by the docked bars of `area`.
  QRect AreaRect(Qt::DockWidgetArea area) const;

  QMainWindow& frame_;
  ToolBars& bars_;
  std::array<QDockWidget*, 2> docks_{};
  std::array<DockableCntBar*, 2> contents_{};
  std::array<bool, 2> in_harbor_{};
  bool placing_ = false;
};

}  // namespace zb
