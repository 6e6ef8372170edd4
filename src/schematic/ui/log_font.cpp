/*
 * Converts between the stored font record and QFont. The face name passes through CP932, the
 * height becomes a pixel size, the weight is limited and italic is a flag.
 */
#include "schematic/ui/log_font.h"

#include <QFontInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cp932.h"

namespace zb {

namespace {

constexpr int kNormalWeight = 400;
constexpr int kMaxWeight = 1000;

}  // namespace

QFont FontFromRecord(const FontRecord& record) {
  QFont font;
  // The face name need not end in a zero within its array; strnlen stops at the array's end.
  const std::size_t n = strnlen(record.face_name.data(), record.face_name.size());
  const std::string face = platform::Cp932ToUtf8({record.face_name.data(), n});
  if (!face.empty()) font.setFamily(QString::fromStdString(face));
  // Height 0 leaves Qt's default size; -12 and 12 both become 12 pixels.
  if (record.height != 0) font.setPixelSize(std::max(1, std::abs(record.height)));
  // A weight of 0 or below means normal (400); one above 1000 is cut to 1000.
  const int weight = record.weight <= 0 ? kNormalWeight : std::min(record.weight, kMaxWeight);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  font.setItalic(record.italic != 0);
  return font;
}

FontRecord RecordFromFont(const QFont& font, const FontRecord& base) {
  FontRecord out = base;
  const std::string face = platform::Utf8ToCp932(font.family().toStdString());
  out.face_name.fill(0);
  // At most size - 1 bytes are copied, so the zero from the fill always ends the name.
  const std::size_t n = platform::SafePrefixLengthCp932(face, out.face_name.size() - 1);
  std::memcpy(out.face_name.data(), face.data(), n);
  // A size in points is turned into the pixels the screen shows it in.
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  // Stored negative, as a character height, and never below 1 pixel.
  out.height = -std::max(1, pixels);
  out.weight = std::clamp(static_cast<int>(font.weight()), 1, kMaxWeight);
  out.italic = font.italic() ? 1 : 0;
  return out;
}

}  // namespace zb
