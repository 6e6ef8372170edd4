#include "app/ui/teb_picture.h"

#include <QFile>

namespace zb {

QImage LoadTebPicture(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = in.readAll();
  // Only a bitmap with its file header counts, whatever the extension says.
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  QImage image;
  if (!image.loadFromData(bytes, "BMP")) return {};
  return image;
}

}  // namespace zb
