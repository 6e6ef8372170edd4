#pragma once
// A radio button made in code (SelectButton): a visible child at a place in
// pixels, one of the family's kind choices, exclusive within its group.
#include <QRadioButton>

class QButtonGroup;

namespace zb {

class SelectButton : public QRadioButton {
  Q_OBJECT

 public:
  SelectButton(QWidget* parent, int id, const QString& caption, int x, int y, int width, int height,
               QButtonGroup* group);
};

}  // namespace zb
