/*
 * Loads bar button pictures by id and size from PNG files, then recolours them: MapBackground
 * paints the background colour with the face colour, FadePicture blends the other pixels towards
 * the face.
 */
#include "app/ui/bar_pictures.h"

#include "app/bar_gadget_table.h"

namespace zb {

QImage BarPictures::Picture(int id, bool large) const {
  const std::filesystem::path file =
      folder_ / (large ? "large" : "small") / (std::to_string(id) + ".png");
  QImage image(QString::fromStdString(file.string()));
  // A missing or unreadable file yields a blank picture of the size BarPictureSize gives, filled
  // with the background colour.
  if (image.isNull()) {
    const PictureSize size = BarPictureSize(id, large);
    image = QImage(size.width, size.height, QImage::Format_RGB32);
    image.fill(kPictureBackground);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage MapBackground(const QImage& picture, QColor face) {
  QImage out = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb f = face.rgb();
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Only the RGB bits are compared, so the alpha byte never blocks a match.
      if ((line[x] & 0xFFFFFF) == (kPictureBackground & 0xFFFFFF)) line[x] = f;
    }
  }
  return out;
}

QImage FadePicture(const QImage& picture, QColor face) {
  QImage out = picture.convertToFormat(QImage::Format_RGB32);
  auto fade = [](int face_part, int part) {
    // Each channel is 80% face and 20% picture; face 200 and picture 0 give 160.
    return static_cast<int>(0.8 * face_part + 0.2 * part);
  };
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = line[x];
      if ((c & 0xFFFFFF) == (kPictureUnfaded & 0xFFFFFF)) continue;
      line[x] = qRgb(fade(face.red(), qRed(c)), fade(face.green(), qGreen(c)),
                     fade(face.blue(), qBlue(c)));
    }
  }
  return out;
}

}  // namespace zb
