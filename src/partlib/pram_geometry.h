#pragma once
// Geometry of a parameter table in pixels.

namespace zb {

inline constexpr int kPramCharWidth = 7;  // a single-byte character of the table font
inline constexpr int kPramTextInset = 3;

// Heights of the table's rows and of the fields and texts in them: 14 and
// 13 pixels in the layout the templates were drawn for, more where the
// table font needs it (kanji lose their bottoms in rows shorter than the
// font).
struct PramGeometry {
  int row_height = 14;
  int field_height = 13;
};

}  // namespace zb
