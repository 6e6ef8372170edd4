/*
 * Builds the instrument windows' icon on the first call and hands every later caller the same
 * object.
 */
#include "schematic/ui/instrument_icon.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

namespace zb {

const QIcon& InstrumentIcon() {
  static const QIcon icon = [] {
    const QString file =
        QCoreApplication::applicationDirPath() + QStringLiteral("/data/icons/instrument.png");
    QImage image(file);
    // A missing or unreadable file yields an empty icon, kept for the whole run; the file is not
    // read again.
    if (image.isNull()) return QIcon();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(254, 254, 254), Qt::MaskInColor));
    return QIcon(pixmap);
  }();
  return icon;
}

}  // namespace zb
