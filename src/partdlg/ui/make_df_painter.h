#pragma once
// The filter designer's two graphs: the characteristic (target or the
// coefficients' response) over its frequency axis, and the coefficients as
// stems. The rules say what to show; these only draw it.
#include <QColor>
#include <QFont>
#include <QPainter>

#include "common/int_rect.h"
#include "partdlg/make_df_rules.h"

namespace zb {

struct MakeDfPaint {
  QColor face;  // the dialog's button face, behind labels
  QFont font;
};

// The designer's own colours and label font.
MakeDfPaint DefaultMakeDfPaint(const QColor& face);

// The upper graph with its labels; the value axis it chose goes back into
// the rules.
void PaintCharacteristic(QPainter& p, MakeDfRules& rules, const IntRect& graph,
                         const MakeDfPaint& paint);
// The lower graph: the coefficients at the rules' gain.
void PaintCoefficients(QPainter& p, MakeDfRules& rules, const IntRect& graph,
                       const MakeDfPaint& paint);

}  // namespace zb
