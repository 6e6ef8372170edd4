/*
 * Hosts the tool bar and the parts bar as Qt dock widgets of the main frame and reports their
 * places in the form the bar records use. Remove, InsertDocked, InsertFloating and Relayout set
 * placing_ while they move docks. Dock signals raised during those calls are therefore not taken
 * as user moves, and only other moves reach ToolBars::BarMoved. State reads a bar's place back as
 * floating frame, dock rectangle and position within the dock.
 */
#include "app/ui/qt_bar_harbor.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ui/tool_separator.h"

namespace zb {
namespace {

// Any edge other than bottom, left or right, kNone included, docks at the top.
Qt::DockWidgetArea AreaOf(DockEdge edge) {
  switch (edge) {
    case DockEdge::kBottom:
      return Qt::BottomDockWidgetArea;
    case DockEdge::kLeft:
      return Qt::LeftDockWidgetArea;
    case DockEdge::kRight:
      return Qt::RightDockWidgetArea;
    default:
      return Qt::TopDockWidgetArea;
  }
}

// An area that is not a single edge becomes kNone.
DockEdge EdgeOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::TopDockWidgetArea:
      return DockEdge::kTop;
    case Qt::BottomDockWidgetArea:
      return DockEdge::kBottom;
    case Qt::LeftDockWidgetArea:
      return DockEdge::kLeft;
    case Qt::RightDockWidgetArea:
      return DockEdge::kRight;
    default:
      return DockEdge::kNone;
  }
}

// Bars of one edge lie side by side across it, each in a row of its own.
Qt::Orientation RowOrientation(Qt::DockWidgetArea area) {
  // At the top or bottom, Qt::Vertical puts the second bar below the first; at the sides,
  // Qt::Horizontal puts it beside the first.
  return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Vertical
                                                                           : Qt::Horizontal;
}

// Right and bottom are x plus width and y plus height, so a 10x5 rectangle at (2,3) becomes
// {2,3,12,8}.
IntRect ToIntRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

}  // namespace

QtBarHarbor::QtBarHarbor(QMainWindow& frame, ToolBars& bars, const BarPictures& pictures)
    : QObject(&frame), frame_(frame), bars_(bars) {
  for (int bar : {kToolBar, kPartsBar}) {
    auto* dock = new QDockWidget(
        bar == kToolBar ? QStringLiteral("ToolBar") : QStringLiteral("PartsBar"), &frame);
    // The object name is what QMainWindow's state saving uses to tell the docks apart.
    dock->setObjectName(bar == kToolBar ? QStringLiteral("ToolBar") : QStringLiteral("PartsBar"));
    // The docks have no close feature, so only Remove takes a bar away.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* content = new DockableCntBar(bar, bars, pictures, dock);
    dock->setWidget(content);
    dock->hide();
    connect(content, &DockableCntBar::CommandChosen, this, &QtBarHarbor::CommandChosen);
    // Changing between floating and docked, and moving to another docked area, both count as
    // possible user moves.
    connect(dock, &QDockWidget::topLevelChanged, this, [this, bar] { UserMoved(bar); });
    connect(dock, &QDockWidget::dockLocationChanged, this, [this, bar] { UserMoved(bar); });
    docks_[Slot(bar)] = dock;
    contents_[Slot(bar)] = content;
  }
}

void QtBarHarbor::ApplyStates() {
  for (DockableCntBar* c : contents_) c->ApplyStates();
}

void QtBarHarbor::RaiseFloating() {
  for (int bar : {kToolBar, kPartsBar}) {
    if (in_harbor_[Slot(bar)] && Dock(bar)->isFloating()) Dock(bar)->raise();
  }
}

void QtBarHarbor::UserMoved(int bar) {
  // A move caused by the harbour's own placement, or a move of a bar not in the harbour, is not
  // reported.
  if (placing_ || !in_harbor_[Slot(bar)]) return;
  QDockWidget* dock = Dock(bar);
  bars_.BarMoved(bar, dock->isFloating() ? DockEdge::kNone : EdgeOf(frame_.dockWidgetArea(dock)));
}

void QtBarHarbor::Remove(int bar) {
  placing_ = true;
  QDockWidget* dock = Dock(bar);
  frame_.removeDockWidget(dock);
  dock->hide();
  in_harbor_[Slot(bar)] = false;
  placing_ = false;
}

void QtBarHarbor::InsertDocked(int bar, DockEdge edge) {
  placing_ = true;
  QDockWidget* dock = Dock(bar);
  const Qt::DockWidgetArea area = AreaOf(edge);
  QDockWidget* other = Dock(bar == kToolBar ? kPartsBar : kToolBar);
  // The other bar matters here only if it is docked in the same area.
  const bool other_here = in_harbor_[Slot(bar == kToolBar ? kPartsBar : kToolBar)] &&
                          !other->isFloating() && frame_.dockWidgetArea(other) == area;
  dock->setFloating(false);
  // The bar placed first keeps the outer row; at the bottom and the right
  // edge the outer row is the one added last.
  const bool outer_last = area == Qt::BottomDockWidgetArea || area == Qt::RightDockWidgetArea;
  if (other_here && outer_last) {
    frame_.removeDockWidget(other);
    frame_.addDockWidget(area, dock);
    // Adding the other bar again after this one keeps it in the outer row. removeDockWidget hid
    // it, so it is shown again.
    frame_.addDockWidget(area, other, RowOrientation(area));
    other->show();
  } else {
    frame_.addDockWidget(area, dock, RowOrientation(area));
  }
  in_harbor_[Slot(bar)] = true;
  // Relayout runs before show, so the bar appears with its final grip and size.
  Relayout(bar);
  dock->show();
  placing_ = false;
}

void QtBarHarbor::InsertFloating(int bar, IntPoint top_left) {
  placing_ = true;
  QDockWidget* dock = Dock(bar);
  if (frame_.dockWidgetArea(dock) == Qt::NoDockWidgetArea) {
    frame_.addDockWidget(Qt::TopDockWidgetArea, dock);
  }
  dock->setFloating(true);
  in_harbor_[Slot(bar)] = true;
  Relayout(bar);
  // The position is applied after floating and after Relayout's resize.
  dock->move(top_left.x, top_left.y);
  dock->show();
  placing_ = false;
}

void QtBarHarbor::Relayout(int bar) {
  QDockWidget* dock = Dock(bar);
  DockableCntBar* content = Bar(bar);
  // Relayout can run inside another placement, so the earlier flag is restored rather than
  // cleared.
  const bool was_placing = placing_;
  placing_ = true;
  content->Rebuild();
  const BarDirection d = bars_.Direction(bar);
  QDockWidget::DockWidgetFeatures features =
      QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  if (ToolSeparator* grip = content->Grip()) {
    // The grip stands at the start of the bar: on the left of a row, on top
    // of a column.
    const bool row = d != BarDirection::kVertical;
    // A vertical title bar sits at the dock's left edge, which is where the grip of a row stands.
    if (row) features |= QDockWidget::DockWidgetVerticalTitleBar;
    grip->SetAcross(row ? ToolSeparator::Across::kHorizontalBar
                        : ToolSeparator::Across::kVerticalBar);
    // Limits left from the grip's previous orientation are cleared before the new fixed size is
    // set.
    grip->setMinimumSize(0, 0);
    grip->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (row) {
      grip->setFixedWidth(grip->Size());
    } else {
      grip->setFixedHeight(grip->Size());
    }
    dock->setFeatures(features);
    if (dock->titleBarWidget() != grip) dock->setTitleBarWidget(grip);
    grip->show();
  } else {
    dock->setFeatures(features);
    // Without a grip, Qt's own title bar comes back.
    if (dock->titleBarWidget()) dock->setTitleBarWidget(nullptr);
  }
  const QSize hint = content->sizeHint();
  // A docked bar keeps its thickness; along its edge it takes what the dock
  // gives it.
  content->setMinimumSize(0, 0);
  content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // A horizontal bar fixes its height and a vertical one its width. A bar with neither direction
  // is resized to its full size hint only while floating.
  if (d == BarDirection::kHorizontal) {
    content->setFixedHeight(hint.height());
  } else if (d == BarDirection::kVertical) {
    content->setFixedWidth(hint.width());
  } else if (dock->isFloating()) {
    dock->resize(hint);
  }
  placing_ = was_placing;
}

// The united rectangle of the bars docked in one area; it is empty when none is docked there.
QRect QtBarHarbor::AreaRect(Qt::DockWidgetArea area) const {
  QRect r;
  for (int bar : {kToolBar, kPartsBar}) {
    QDockWidget* d = Dock(bar);
    if (in_harbor_[Slot(bar)] && !d->isFloating() && frame_.dockWidgetArea(d) == area) {
      r = r.united(d->geometry());
    }
  }
  return r;
}

BarWindowState QtBarHarbor::State(int bar) const {
  BarWindowState s;
  if (!in_harbor_[Slot(bar)]) return s;
  QDockWidget* dock = Dock(bar);
  s.in_harbor = true;
  if (dock->isFloating()) {
    s.floating = true;
    // The floating frame as the records keep it: the gadgets and the fixed
    // margins of a floating frame, whatever the window system draws, so the
    // bar comes back with the same rows and converts between button sizes.
    const QPoint at = dock->frameGeometry().topLeft();
    const QSize gadgets = Bar(bar)->size();
    // For example, a floating frame at (100,50) with 200x30 of gadgets is recorded as {100, 50,
    // 300 + kFloatingFrameWidth, 80 + kFloatingFrameHeight}.
    s.parent = {at.x(), at.y(), at.x() + gadgets.width() + kFloatingFrameWidth,
                at.y() + gadgets.height() + kFloatingFrameHeight};
    return s;
  }
  const Qt::DockWidgetArea area = frame_.dockWidgetArea(dock);
  s.edge = EdgeOf(area);
  const QRect dock_rect = AreaRect(area);
  s.parent = ToIntRect(dock_rect);
  // The top and left docks start at the frame's corner, the others away
  // from it: the order rule tells them apart by that.
  const bool at_corner = area == Qt::TopDockWidgetArea || area == Qt::LeftDockWidgetArea;
  // For a top area at (0,20) the shift is (0,20), so the dock rectangle moves to y 0. For a bottom
  // area the origin is its own corner, the shift is zero and the rectangle stays where it is.
  const QPoint origin = at_corner ? QPoint(0, 0) : dock_rect.topLeft();
  const QPoint shift = dock_rect.topLeft() - origin;
  s.dock = ToIntRect(dock_rect.translated(-shift));
  // The position is relative to the area's united rectangle, so the second bar docked in an area
  // gets a non-zero offset.
  const QPoint in_dock = dock->geometry().topLeft() - dock_rect.topLeft();
  s.position = {in_dock.x(), in_dock.y()};
  return s;
}

IntPoint QtBarHarbor::ScreenSize() const {
  const QScreen* screen = frame_.screen() ? frame_.screen() : QGuiApplication::primaryScreen();
  // When there is no screen at all, 1024x768 is assumed.
  if (!screen) return {1024, 768};
  return {screen->geometry().width(), screen->geometry().height()};
}

// frame_.rect() is in the frame's own coordinates, so its top-left is (0,0).
IntRect QtBarHarbor::FrameRect() const { return ToIntRect(frame_.rect()); }

}  // namespace zb
