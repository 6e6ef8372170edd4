/*
 * Hands checked targets to QDesktopServices, links parsed strictly as URLs and local paths made
 * into file URLs; the desktop's success or failure becomes the launcher's answer.
 */
#include "platform/ui/qt_document_launcher.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/open_document.h"

namespace zb::platform {

namespace {

bool OpenWithDesktop(const DocumentTarget& t) {
  const QString text = QString::fromStdString(t.target);
  return QDesktopServices::openUrl(t.is_link ? QUrl(text, QUrl::StrictMode)
                                             : QUrl::fromLocalFile(text));
}

}  // namespace

void InstallQtDocumentLauncher() { SetDocumentLauncher(OpenWithDesktop); }

}  // namespace zb::platform
