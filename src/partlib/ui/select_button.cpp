/*
 * Creates a visible radio button at a pixel rectangle. Given a group, it is registered under its
 * id, so the group's checked id names the chosen kind.
 */
#include "partlib/ui/select_button.h"

#include <QButtonGroup>

namespace zb {

SelectButton::SelectButton(QWidget* parent, int id, const QString& caption, int x, int y, int width,
                           int height, QButtonGroup* group)
    : QRadioButton(caption, parent) {
  setObjectName(QStringLiteral("c%1").arg(id));
  setFocusPolicy(Qt::ClickFocus);
  setGeometry(x, y, width, height);
  if (group) group->addButton(this, id);
  show();
}

}  // namespace zb
