#include "common/ui/text_metrics.h"

#include <QFont>
#include <QTextLayout>
#include <QtMath>

namespace zb {

int KanjiLineHeight(const QFont& font) {
  // Laid out as a line is drawn: each run in the face that has its glyphs.
  QTextLayout layout(QStringLiteral("Ag電圧"), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return line.isValid() ? qCeil(line.height()) : 0;
}

}  // namespace zb
