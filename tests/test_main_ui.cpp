// Shared main for tests that need a QApplication: gtest first (so its flags
// are consumed), then an offscreen application.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <clocale>
#include <cstdlib>

namespace {

QtMessageHandler g_previous_handler = nullptr;

// The offscreen plugin warns about size hints it cannot propagate; that
// warning says nothing about the code under test.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (type == QtWarningMsg && msg.contains(QStringLiteral("propagateSizeHints"))) return;
  if (g_previous_handler) g_previous_handler(type, context, msg);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs this binary during the build, where nothing sets it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_previous_handler = qInstallMessageHandler(DropSizeHintWarnings);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
