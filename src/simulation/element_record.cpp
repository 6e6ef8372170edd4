#include "simulation/element_record.h"

#include <algorithm>
#include <cstring>

namespace zb {

std::string_view ElementRecord::NameText() const {
  const char* end = static_cast<const char*>(std::memchr(Name.data(), '\0', Name.size()));
  return {Name.data(), end ? static_cast<size_t>(end - Name.data()) : Name.size()};
}

void ElementRecord::SetName(std::string_view text) {
  Name.fill('\0');
  const size_t n = std::min(text.size(), Name.size() - 1);
  std::memcpy(Name.data(), text.data(), n);
}

int ElementRecord::DesignatorNumber() const {
  const std::string_view name = NameText();
  const size_t start = Letter() == 'f' ? 4 : 2;
  if (name.size() <= start) return -1;
  int number = 0;
  size_t i = start;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    // Numbers past the tables are as useless as none; stop before overflow.
    if (number > 100000) return -1;
    number = number * 10 + (name[i] - '0');
  }
  return i == start ? -1 : number;
}

int ElementRecord::TableIndex(int size) const {
  const int number = DesignatorNumber();
  return (number >= 1 && number <= size) ? number - 1 : -1;
}

}  // namespace zb
