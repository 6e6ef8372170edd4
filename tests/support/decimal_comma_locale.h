#pragma once
// Tests that number text ignores the process locale need a locale whose
// decimal point is a comma. Machines often have none installed, so one is
// generated into a temporary folder when needed.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace zb::testing_support {

// Makes a decimal-comma locale current for `category`; false when that is
// impossible here.
inline bool UseDecimalCommaLocale(int category = LC_ALL) {
  if (std::setlocale(category, "de_DE.UTF-8") != nullptr) return true;
  const std::string dir = ::testing::TempDir() + "zb_locales";
  const std::string command = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                              "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(category, "de_DE.UTF-8") != nullptr;
}

// Back to the C locale and the system's locale folder.
inline void RestoreCLocale() {
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
}

}  // namespace zb::testing_support
