/*
 * Builds a borderless column of two auto-repeating arrow buttons. Each click, including the
 * repeats while a button is held, calls on_delta with -1 for up or +1 for down.
 */
#include "schematic/ui/up_down_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zb {

QWidget* MakeUpDownArrows(std::function<void(int delta)> on_delta) {
  auto* box = new QWidget;
  auto* arrows = new QVBoxLayout(box);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setObjectName(delta < 0 ? QStringLiteral("up") : QStringLiteral("down"));
    button->setFixedSize(18, 11);
    button->setAutoRepeat(true);
    // The delta is copied into each lambda, so each button keeps its own sign.
    QObject::connect(button, &QToolButton::clicked, box, [on_delta, d = delta] { on_delta(d); });
    arrows->addWidget(button);
  }
  return box;
}

}  // namespace zb
