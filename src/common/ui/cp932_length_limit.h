#pragma once
// A line edit held to the number of CP932 bytes in which the program reads
// or keeps its text, so that what the edit shows is what counts: a key or a
// paste that would pass it is refused whole and leaves no step to undo.
// (QLineEdit's own maximum counts UTF-16 units: a kanji, two bytes, would
// count one.) A text set longer stays as it is and may shrink, not grow.
#include <cstddef>

class QLineEdit;

namespace zb {

void LimitToCp932Bytes(QLineEdit& edit, std::size_t bytes);

}  // namespace zb
