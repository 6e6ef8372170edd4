/*
 * Copies and serializes small fixed records: points, rectangles, font descriptions and window
 * attributes. Write and Read use the same field order, so a record read back matches the one
 * written. Read checks kByteSize up front and fills a local copy, leaving the output untouched
 * when too few bytes remain. The copy functions go field by field between records and, for
 * windows, between WinRecord and WindowAttr.
 */
#include "common/record_copy.h"

#include <cstring>

namespace zb {
void CopyPoint(const IntPoint& source, IntPoint& destination) {
  destination.x = source.x;
  destination.y = source.y;
}

void CopyRect(const IntRect& source, IntRect& destination) {
  destination.left = source.left;
  destination.top = source.top;
  destination.right = source.right;
  destination.bottom = source.bottom;
}

void FontRecord::Write(ByteWriter& out) const {
  out.I32(height);
  out.I32(width);
  out.I32(escapement);
  out.I32(orientation);
  out.I32(weight);
  out.U8(italic);
  out.U8(underline);
  out.U8(strike_out);
  out.U8(char_set);
  out.U8(out_precision);
  out.U8(clip_precision);
  out.U8(quality);
  out.U8(pitch_and_family);
  // The whole name field is written, bytes after its terminator included, so every font record has
  // the same length.
  out.Bytes(face_name.data(), face_name.size());
}

bool FontRecord::Read(ByteReader& in, FontRecord& record) {
  if (in.remaining() < kByteSize) return false;
  FontRecord r;
  in.I32(r.height);
  in.I32(r.width);
  in.I32(r.escapement);
  in.I32(r.orientation);
  in.I32(r.weight);
  in.U8(r.italic);
  in.U8(r.underline);
  in.U8(r.strike_out);
  in.U8(r.char_set);
  in.U8(r.out_precision);
  in.U8(r.clip_precision);
  in.U8(r.quality);
  in.U8(r.pitch_and_family);
  in.Bytes(r.face_name.data(), r.face_name.size());
  // A stored name that fills its field has no terminator; keep the text
  // usable as a C string.
  r.face_name.back() = '\0';
  record = r;
  return true;
}

void CopyFontRecord(const FontRecord& source, FontRecord& destination) {
  destination.height = source.height;
  destination.width = source.width;
  destination.escapement = source.escapement;
  destination.orientation = source.orientation;
  destination.weight = source.weight;
  destination.italic = source.italic;
  destination.underline = source.underline;
  destination.strike_out = source.strike_out;
  destination.char_set = source.char_set;
  destination.out_precision = source.out_precision;
  destination.clip_precision = source.clip_precision;
  destination.quality = source.quality;
  destination.pitch_and_family = source.pitch_and_family;
  // The name as a text: up to its terminator, never past the field.
  const std::size_t n = strnlen(source.face_name.data(), FontRecord::kFaceNameSize - 1);
  std::array<char, FontRecord::kFaceNameSize> name{};
  std::memcpy(name.data(), source.face_name.data(), n);
  destination.face_name = name;
}

void WinRecord::Write(ByteWriter& out) const {
  out.I32(ex_style);
  out.I32(id);
  out.I32(style);
  out.I32(x);
  out.I32(y);
  out.I32(w);
  out.I32(h);
}

bool WinRecord::Read(ByteReader& in, WinRecord& record) {
  if (in.remaining() < kByteSize) return false;
  WinRecord r;
  in.I32(r.ex_style);
  in.I32(r.id);
  in.I32(r.style);
  in.I32(r.x);
  in.I32(r.y);
  in.I32(r.w);
  in.I32(r.h);
  record = r;
  return true;
}

void StateToWinRecord(const WindowAttr& attr, WinRecord& record) {
  // Field for field in record order; WinRecordToState below is its inverse.
  record.ex_style = attr.ex_style;
  record.id = attr.id;
  record.style = attr.style;
  record.x = attr.x;
  record.y = attr.y;
  record.w = attr.w;
  record.h = attr.h;
}

void WinRecordToState(const WinRecord& record, WindowAttr& attr) {
  attr.ex_style = record.ex_style;
  attr.id = record.id;
  attr.style = record.style;
  attr.x = record.x;
  attr.y = record.y;
  attr.w = record.w;
  attr.h = record.h;
}

}  // namespace zb
