// Entry point of Zolvemberanth.
#include <QApplication>
#include <clocale>

#include "app/ui/app_runner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Stored number text is always C-locale, whatever the user's locale is.
  std::setlocale(LC_NUMERIC, "C");
  return zb::RunZolvemberanth(application, argc, argv);
}
