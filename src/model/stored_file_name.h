#pragma once
// Whether a circuit file holds the name of a signal file or a coefficient
// file whole. Header-only: the companion library checks what it writes by
// the same rule the reader takes names by.
#include <string_view>

#include "model/limits.h"
#include "platform/cp932.h"

namespace zb {

// The reader takes such a name as a line and ends it at its line feed, and
// the program holds it as a zero-ended text: a name with either inside comes
// back cut (and the rest of its line is read as the next section).
inline bool HoldsNameEnd(std::string_view name) {
  return name.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos;
}

// A stored name whose last byte would begin a double-byte character: the
// program's text fields keep whole characters only and drop that byte, so
// that the name comes back as another file's.
inline bool EndsInsideCharacter(std::string_view name) {
  std::size_t i = 0;
  while (i < name.size())
    i += platform::IsCp932LeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
  return i > name.size();
}

// A stored name the program gives back as it took it.
inline bool StoredNameReadsBack(std::string_view name) {
  return !HoldsNameEnd(name) && !EndsInsideCharacter(name);
}

inline bool StoredFileNameFits(std::string_view stored) {
  return stored.size() <= kStoredFileNameMax && StoredNameReadsBack(stored);
}

}  // namespace zb
