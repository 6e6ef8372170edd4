#include "app/ui/qt_frame_metrics.h"

#include <QStatusBar>
#include <QToolBar>

namespace zb {

int QtFrameMetrics::MenuHeight() const {
  const QWidget* menu = frame_.menuWidget();
  return menu && menu->isVisible() ? Device(menu->height()) : 0;
}

int QtFrameMetrics::FrameWindowHeight() const {
  return TCirDecFrame::OuterFromClient(frame_.geometry(), metrics_).Height();
}

IntPoint QtFrameMetrics::FrameWindowOrigin() const {
  const IntRect outer = TCirDecFrame::OuterFromClient(frame_.geometry(), metrics_);
  return {outer.left, outer.top};
}

IntPoint QtFrameMetrics::FrameClientOrigin() const {
  const QRect g = frame_.geometry();
  return {Device(g.left()), Device(g.top()) + MenuHeight()};
}

int QtFrameMetrics::SchematicLeft() const {
  if (!frame_.isAncestorOf(&schematic_)) return 0;
  return Device(schematic_.mapTo(&frame_, QPoint(0, 0)).x());
}

int QtFrameMetrics::SchematicHeight() const { return Device(schematic_.height()); }

int QtFrameMetrics::StatusBarHeight() const {
  const auto* bar = frame_.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar && bar->isVisible() ? Device(bar->height()) : 0;
}

int QtFrameMetrics::DockedBarHeight(bool top) const {
  // The docked bars of one edge share a slip as high as all of them.
  const Qt::ToolBarArea edge = top ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
  QRect slip;
  for (const QToolBar* bar :
       frame_.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->isVisible() && !bar->isFloating() && frame_.toolBarArea(bar) == edge) {
      slip = slip.united(bar->geometry());
    }
  }
  return Device(slip.height());
}

}  // namespace zb
