#pragma once
// Button pictures of the bars and palettes: PNG files named by picture id in
// data/bitmaps/large and data/bitmaps/small, drawn on the see-through colour
// 254, 254, 254.
#include <QColor>
#include <QImage>
#include <filesystem>

namespace zb {

inline constexpr QRgb kPictureBackground = qRgb(254, 254, 254);
// The one colour a disabled picture keeps.
inline constexpr QRgb kPictureUnfaded = qRgb(255, 251, 240);

class BarPictures {
 public:
  explicit BarPictures(std::filesystem::path bitmaps_folder = {})
      : folder_(std::move(bitmaps_folder)) {}
  // The picture of the large or small set; a missing file gives a blank
  // picture of the set's size.
  QImage Picture(int id, bool large) const;

 private:
  std::filesystem::path folder_;
};

// The see-through colour becomes the button face (GetGlyphDib).
QImage MapBackground(const QImage& picture, QColor face);
// A disabled button's picture: every colour but kPictureUnfaded moves to
// 0.8 x face + 0.2 x colour, truncated.
QImage FadePicture(const QImage& picture, QColor face);

}  // namespace zb
