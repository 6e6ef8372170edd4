#pragma once
// The program's pictures (".teb"): Windows bitmap files with their file header.
#include <QImage>
#include <filesystem>

namespace zb {

// The picture, or a null image when the file is missing or no bitmap.
QImage LoadTebPicture(const std::filesystem::path& file);

}  // namespace zb
