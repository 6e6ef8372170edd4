#include "courseware/sheet_object_record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "courseware/sheet_geometry.h"
#include "model/limits.h"

namespace zb {

namespace {

void SetFace(FontRecord& font, std::string_view face) {
  font.face_name.fill(0);
  std::copy_n(face.data(), std::min(face.size(), font.face_name.size() - 1),
              font.face_name.begin());
}

// Every object this program places starts on the sheet and is no larger
// than it. A stored rectangle is held so: beyond, the placement at the zoom,
// the text-box layout and the button faces would leave the int range.
IntRect HeldToSheet(const IntRect& r) {
  const auto [left, top] = HeldToSheet(IntPoint{r.left, r.top});
  const auto width = std::clamp<std::int64_t>(std::int64_t{r.right} - r.left, 0, kSheetWidth);
  const auto height = std::clamp<std::int64_t>(std::int64_t{r.bottom} - r.top, 0, kSheetHeight);
  return {left, top, left + static_cast<std::int32_t>(width),
          top + static_cast<std::int32_t>(height)};
}

}  // namespace

FontRecord DefaultTextFont() {
  FontRecord font;
  font.height = 12;
  font.weight = kFontWeightNormal;
  font.char_set = kShiftJisCharset;
  font.pitch_and_family = kFontFamilyModern;
  SetFace(font, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ Ｐゴシック
  return font;
}

FontRecord DefaultButtonFont() {
  FontRecord font;
  font.height = 12;
  font.weight = kFontWeightNormal;
  font.char_set = kShiftJisCharset;
  font.pitch_and_family = kFontFamilyModern;
  SetFace(font, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  return font;
}

FontRecord SanitisedFont(const FontRecord& font) {
  FontRecord f = font;
  const std::int32_t magnitude = f.height == INT32_MIN ? kMaxFontHeight : std::abs(f.height);
  f.height = f.height == 0 ? DefaultTextFont().height
                           : std::clamp(magnitude, kMinFontHeight, kMaxFontHeight);
  f.width = std::clamp(f.width, 0, kMaxFontHeight);
  f.weight = std::clamp(f.weight, 0, 1000);
  f.escapement = f.orientation = 0;
  // The face ends within its field, and an empty face takes the default's.
  f.face_name.back() = 0;
  if (f.face_name[0] == 0) f.face_name = DefaultTextFont().face_name;
  return f;
}

void SheetObjectRecord::Write(ByteWriter& out) const {
  out.Rect(rect);
  out.U32(0);
  font.Write(out);
  out.Zeros(kReservedSize);
}

bool SheetObjectRecord::Read(ByteReader& in, SheetObjectRecord& record) {
  SheetObjectRecord r;
  if (!in.Rect(r.rect) || !in.U32(r.text_slot) || !FontRecord::Read(in, r.font) ||
      !in.Skip(kReservedSize)) {
    return false;
  }
  r.rect = HeldToSheet(r.rect);
  record = r;
  return true;
}

SheetObjectImage SheetObjectRecord::ToImage() const {
  ByteWriter out;
  Write(out);
  SheetObjectImage image{};
  std::copy_n(out.out().begin(), image.size(), image.begin());
  return image;
}

SheetObjectRecord SheetObjectRecord::FromImage(const SheetObjectImage& image) {
  ByteReader in(image);
  SheetObjectRecord record;
  Read(in, record);  // the image has the record's size, so the read succeeds
  return record;
}

}  // namespace zb
