#pragma once
// Whether a circuit file holds the name of a signal file or a coefficient
// file whole. Header-only: the companion library checks what it writes by
// the same rule the reader takes names by.
#include <string_view>

#include "model/limits.h"

namespace zb {

// The reader takes such a name as a line and ends it at its line feed, and
// the program holds it as a zero-ended text: a name with either inside comes
// back cut (and the rest of its line is read as the next section).
inline bool HoldsNameEnd(std::string_view name) {
  return name.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos;
}

inline bool StoredFileNameFits(std::string_view stored) {
  return stored.size() <= kStoredFileNameMax && !HoldsNameEnd(stored);
}

}  // namespace zb
