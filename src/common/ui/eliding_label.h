#pragma once
// A label for a text that may be longer than its dialog is wide (a file
// name, a stored text): the text never widens the label, and what does not
// fit shows its start and its end around an ellipsis. text() stays whole, so
// the rules read what they wrote.
#include <QLabel>

namespace zb {

class ElidingLabel : public QLabel {
 public:
  explicit ElidingLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  // As wide as a few characters, whatever the text: the other controls
  // decide the width.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The text as it shows at the present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zb
