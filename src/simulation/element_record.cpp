#include "simulation/element_record.h"

#include <algorithm>
#include <cstring>

#include "common/text_scan.h"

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
  // The digits follow the prefix directly, without blank or sign.
  if (name.size() <= start || name[start] < '0' || name[start] > '9') return -1;
  const IntScan scan = ScanInt(name.substr(start));
  // Numbers past the int range are as useless as none.
  return scan.saturated ? -1 : scan.value;
}

int ElementRecord::TableIndex(int size) const {
  const int number = DesignatorNumber();
  return (number >= 1 && number <= size) ? number - 1 : -1;
}

}  // namespace zb
