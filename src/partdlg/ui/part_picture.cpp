/*
 * Loads a part picture's PNG by id from data/bitmaps under the program folder. It replaces every
 * pure-white pixel with the given face colour and wraps the result in a fixed-size,
 * top-left-aligned label. A missing or unreadable file gives a null pixmap, and the label stays
 * empty.
 */
#include "partdlg/ui/part_picture.h"

#include <QImage>
#include <QPalette>

#include "platform/folders.h"

namespace zb {

QPixmap LoadPartPicture(int picture_id, const QColor& face) {
  const std::filesystem::path file =
      platform::ProgramFolder() / "data" / "bitmaps" / (std::to_string(picture_id) + ".png");
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull()) return {};
  // In RGB32 each scanline is a row of QRgb values, one per pixel.
  image = image.convertToFormat(QImage::Format_RGB32);
  const QRgb white = qRgb(255, 255, 255);
  const QRgb fill = face.rgb();
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The mask compares only the colour bytes, so alpha plays no part. A pixel is replaced only
      // when it is exactly white; near-white stays.
      if ((line[x] & 0xFFFFFF) == (white & 0xFFFFFF)) line[x] = fill;
    }
  }
  return QPixmap::fromImage(image);
}

QLabel* MakePartPicture(int picture_id, int width, int height) {
  auto* label = new QLabel;
  label->setFixedSize(width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label has no parent yet, so this is the button colour of the application palette.
  label->setPixmap(LoadPartPicture(picture_id, label->palette().color(QPalette::Button)));
  // The name is "picture" followed by the id, e.g. "picture12".
  label->setObjectName(QStringLiteral("picture%1").arg(picture_id));
  return label;
}

}  // namespace zb
