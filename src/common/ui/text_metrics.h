#pragma once
// How tall a line of text stands in a font when it holds kanji. The Gothic
// faces the dialogs ask for are stood in for by a face whose own metrics
// are shorter than those of the face its kanji come from; a box sized by the
// asked face's metrics cuts the kanji's bottoms (電 reads like 雷).
class QFont;

namespace zb {

// The height of one laid-out line of mixed Latin and kanji text in `font`,
// whole pixels.
int KanjiLineHeight(const QFont& font);

}  // namespace zb
