/*
 * Lays out and paints one tool bar's gadgets. Rebuild reads the bar's gadget index list from
 * ToolBars and creates each button or separator widget on first use, caching it by table index. It
 * sets aside a leading grip, then applies button states, lays out the rest and shows them. Layout
 * both places widgets (after rebuild and resize) and only measures them (for sizeHint). It stacks
 * gadgets in a column for vertical bars, a single row for horizontal bars and wrapping rows for
 * rectangular ones. Button clicks leave the bar as CommandChosen signals.
 */
#include "app/ui/dockable_cnt_bar.h"

#include <QPainter>
#include <algorithm>

#include "app/command_table.h"
#include "app/ui/tool_button.h"
#include "app/ui/tool_separator.h"

namespace zb {
namespace {

// The frame line and the one-pixel margin inside it.
constexpr int kInset = 2;

// Table indices before kSmallToolGrip take the large picture variant.
bool IsLargeIndex(int index) { return index < kSmallToolGrip; }

}  // namespace

DockableCntBar::DockableCntBar(int bar, ToolBars& bars, const BarPictures& pictures,
                               QWidget* parent)
    : QWidget(parent), bar_(bar), bars_(bars), pictures_(pictures) {
  setAutoFillBackground(false);
}

QWidget* DockableCntBar::GadgetWidget(int index) {
  if (auto it = widgets_.find(index); it != widgets_.end()) return it->second;
  // The index must lie inside BarGadgetTable, because it is used without a bounds check.
  const BarGadget& g = BarGadgetTable()[static_cast<std::size_t>(index)];
  QWidget* w = nullptr;
  if (g.kind == BarGadget::kButton) {
    auto* button = new ToolButton(pictures_.Picture(g.picture, IsLargeIndex(index)), g.command,
                                  ToolButton::Look::kFlat, this);
    if (const char* hint = CommandHint(g.command)) {
      button->setToolTip(QString::fromUtf8(hint));
      button->setStatusTip(QString::fromUtf8(hint));
    }
    // Queued: the command may rebuild this very bar.
    connect(
        button, &QAbstractButton::clicked, this,
        [this, command = g.command] { emit CommandChosen(command); }, Qt::QueuedConnection);
    w = button;
  } else {
    w = new ToolSeparator(g.size, g.kind == BarGadget::kGrip, this);
  }
  // New widgets start hidden, and Rebuild shows only the ones it lays out.
  w->hide();
  widgets_[index] = w;
  return w;
}

ToolButton* DockableCntBar::ButtonOf(int command) const {
  // Only laid-out gadgets are searched, so a cached button that is absent from the current list is
  // not found.
  for (int index : shown_) {
    auto* b = qobject_cast<ToolButton*>(widgets_.at(index));
    if (b && b->Command() == command) return b;
  }
  return nullptr;
}

void DockableCntBar::Rebuild() {
  // Every cached widget is hidden first, so a gadget dropped from the list does not stay visible.
  for (auto& [index, w] : widgets_) w->hide();
  shown_.clear();
  grip_ = nullptr;
  const std::vector<int>& gadgets = bars_.Gadgets(bar_);
  for (std::size_t i = 0; i < gadgets.size(); ++i) {
    QWidget* w = GadgetWidget(gadgets[i]);
    auto* sep = qobject_cast<ToolSeparator*>(w);
    // Only a grip at the very front becomes the title bar; a grip anywhere else is laid out like a
    // separator.
    if (i == 0 && sep && sep->IsGrip()) {
      grip_ = sep;  // the dock's title bar
      continue;
    }
    shown_.push_back(gadgets[i]);
  }
  const BarDirection d = bars_.Direction(bar_);
  for (int index : shown_) {
    if (auto* sep = qobject_cast<ToolSeparator*>(widgets_[index])) {
      sep->SetAcross(d == BarDirection::kHorizontal ? ToolSeparator::Across::kHorizontalBar
                     : d == BarDirection::kVertical ? ToolSeparator::Across::kVerticalBar
                                                    : ToolSeparator::Across::kRectangular);
    }
  }
  // States and geometry are set before the widgets are shown, so they first appear already in
  // place.
  ApplyStates();
  Layout(WrapWidth(), true);
  for (int index : shown_) widgets_[index]->show();
  updateGeometry();
  update();
}

void DockableCntBar::ApplyStates() {
  for (int index : shown_) {
    if (auto* b = qobject_cast<ToolButton*>(widgets_[index])) {
      const ToolBars::GadgetState& s = bars_.Gadget(index);
      b->setEnabled(s.enabled);
      b->SetState(s.state);
    }
  }
}

QSize DockableCntBar::Layout(int wrap_width, bool move) {
  const BarDirection d = bars_.Direction(bar_);
  int thickness = 0;  // across the bar: the tallest (widest) button
  for (int index : shown_) {
    if (auto* b = qobject_cast<ToolButton*>(widgets_[index])) {
      const QSize s = b->sizeHint();
      thickness = std::max(thickness, d == BarDirection::kVertical ? s.width() : s.height());
    }
  }
  int x = kInset, y = kInset, row_extent = 0, right = kInset, bottom = kInset;
  for (int index : shown_) {
    QWidget* w = widgets_[index];
    QSize s;
    if (auto* sep = qobject_cast<ToolSeparator*>(w)) {
      // A separator spans the bar's thickness across and its own size along the bar.
      s = d == BarDirection::kVertical ? QSize(thickness, sep->Size())
                                       : QSize(sep->Size(), thickness);
    } else {
      s = w->sizeHint();
    }
    // A gadget wraps only on a rectangular bar, only when it is not first in its row, and only
    // when its right edge passes wrap_width - kInset. For example, with wrap width 100, x at 80
    // and width 24, 104 > 98, so it moves to x 2 and y grows by the finished row's tallest gadget.
    if (d == BarDirection::kRectangular && x > kInset && x + s.width() > wrap_width - kInset) {
      x = kInset;
      y += row_extent;
      row_extent = 0;
    }
    if (move) w->setGeometry(x, y, s.width(), s.height());
    right = std::max(right, x + s.width());
    bottom = std::max(bottom, y + s.height());
    if (d == BarDirection::kVertical) {
      y += s.height();
    } else {
      x += s.width();
      row_extent = std::max(row_extent, s.height());
    }
  }
  // The framework's size plus one pixel each way.
  return {right + kInset + 1, bottom + kInset + 1};
}

int DockableCntBar::WrapWidth() const {
  // Other directions return 1 << 20, a width never reached, so their rows never wrap.
  return bars_.Direction(bar_) == BarDirection::kRectangular
             ? bars_.RectangularDimensions(bar_).x - kFloatingFrameWidth
             : 1 << 20;
}

QSize DockableCntBar::sizeHint() const {
  // With move false, Layout only measures, so the const_cast changes no geometry.
  return const_cast<DockableCntBar*>(this)->Layout(WrapWidth(), false);
}

QSize DockableCntBar::minimumSizeHint() const {
  const QSize hint = sizeHint();
  switch (bars_.Direction(bar_)) {
    case BarDirection::kHorizontal:
      // A horizontal bar may shrink to 40 pixels wide but keeps its full thickness; a vertical bar
      // does the same along its height.
      return {std::min(hint.width(), 40), hint.height()};
    case BarDirection::kVertical:
      return {hint.width(), std::min(hint.height(), 40)};
    default:
      return hint;
  }
}

void DockableCntBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A rectangular bar wraps at its actual width here, not at the recorded rectangle used by
  // WrapWidth.
  Layout(bars_.Direction(bar_) == BarDirection::kRectangular ? width() : 1 << 20, true);
}

void DockableCntBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  // Light top and left edges with dark bottom and right edges give the raised frame.
  p.fillRect(rect(), pal.color(QPalette::Button));
  const int w = width(), h = height();
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(w - 1, 0, 0, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(pal.color(QPalette::Dark));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, h - 1, w - 1, 0);
}

}  // namespace zb
