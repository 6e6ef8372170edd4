// Entry point of Zolvemberanth.
#include <QApplication>
#include <QMainWindow>
#include <clocale>

#include "platform/ui/qt_message_box.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Stored number text is always C-locale, whatever the user's locale is.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Zolvem  Beranth"));
  zb::platform::InstallQtMessageBoxHandler();

  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Zolvem  Beranth"));
  frame.resize(800, 600);
  frame.show();
  return app.exec();
}
