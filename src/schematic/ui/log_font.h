#pragma once
// A stored font (the LOGFONT image of a text box) as a Qt font and back:
// face, height, weight and italic carry over; the other fields of the
// record are kept as they were.
#include <QFont>

#include "common/record_copy.h"

namespace zb {

// A negative height is the character height in pixels, a positive one the
// cell height; both become the pixel size. Weight 0 is the normal weight.
QFont FontFromRecord(const FontRecord& record);
// `base` with the font's face, height (as a character height, negative),
// weight and italic.
FontRecord RecordFromFont(const QFont& font, const FontRecord& base);

}  // namespace zb
