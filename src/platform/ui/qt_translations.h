#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs)
// in Japanese, as the program's questions that name ［はい］ and ［いいえ］
// expect them.
class QCoreApplication;
class QTranslator;

namespace zb::platform {

// Loads Qt's Japanese translation (qtbase_ja) from Qt's translations folder
// into `application`, which owns the translator returned; null when it is
// not installed (Qt's texts then stay English).
QTranslator* InstallQtJapaneseTranslations(QCoreApplication& application);

}  // namespace zb::platform
