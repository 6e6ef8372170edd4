#include "app/ui/qt_frame_metrics.h"

#include <QDockWidget>
#include <QScreen>
#include <QStatusBar>

namespace zb {

int QtFrameMetrics::MenuHeight() const {
  const QWidget* menu = frame_.menuWidget();
  return menu && menu->isVisible() ? Device(menu->height()) : 0;
}

int QtFrameMetrics::FrameWindowHeight() const {
  return TCirDecFrame::OuterFromClient(frame_.geometry(), metrics_).Height();
}

IntPoint QtFrameMetrics::FrameWindowOrigin() const {
  // Measured from the normal rectangle, the frame's window origin is what
  // the restore of stored positions takes back off: a position stored from
  // this frame comes back where it stood, with or without a window manager
  // and whether the frame is normal or maximised.
  const IntPoint client = FrameClientOrigin();
  const IntRect normal = frame_.GetFramePlacement().normal;
  return {client.x - normal.left, client.y - normal.top};
}

IntPoint QtFrameMetrics::FrameClientOrigin() const {
  if (frame_.isMaximized()) {
    // Below the caption at the top of the work area. The window manager
    // maximises the frame some time after it is told to: at start the
    // instruments are placed for the frame as it will be, not as it is.
    const QScreen* screen = frame_.screen();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    return {Device(work.left()), Device(work.top()) + metrics_.CaptionHeight() + MenuHeight()};
  }
  const QRect g = frame_.geometry();
  return {Device(g.left()), Device(g.top()) + MenuHeight()};
}

int QtFrameMetrics::SchematicLeft() const {
  const QWidget* window = schematic_.Widget();
  if (!frame_.isAncestorOf(window)) return 0;
  return Device(window->mapTo(&frame_, QPoint(0, 0)).x());
}

int QtFrameMetrics::SchematicHeight() const { return Device(schematic_.Widget()->height()); }

int QtFrameMetrics::StatusBarHeight() const {
  const auto* bar = frame_.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar && bar->isVisible() ? Device(bar->height()) : 0;
}

int QtFrameMetrics::DockedBarHeight(bool top) const {
  // The docked bars of one edge share a slip as high as all of them; the
  // tool bar and the parts bar are dock windows of the frame.
  const Qt::DockWidgetArea edge = top ? Qt::TopDockWidgetArea : Qt::BottomDockWidgetArea;
  QRect slip;
  for (const QDockWidget* bar :
       frame_.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->isVisible() && !bar->isFloating() &&
        frame_.dockWidgetArea(const_cast<QDockWidget*>(bar)) == edge) {
      slip = slip.united(bar->geometry());
    }
  }
  return Device(slip.height());
}

}  // namespace zb
