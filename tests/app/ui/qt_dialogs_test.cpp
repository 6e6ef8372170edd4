// Qt's own dialogs as the program shows them: the standard buttons of a
// question in Japanese (the program's questions name ［はい］ and ［いいえ］),
// and file choosers whose filters list both letter cases. Each writes a
// picture of the dialog into the build folder to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/file_messages.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_box.h"
#include "platform/ui/qt_translations.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

QString ShotFile(const char* name) {
  const fs::path dir = fs::path(ZB_BUILD_DIR) / "dialog_shots";
  fs::create_directories(dir);
  return QString::fromStdString((dir / name).string());
}

// Once a modal dialog of type T is up, `inspect` looks at it and closes it.
template <class T>
void WhenShown(std::function<void(T&)> inspect) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      inspect(*dialog);
    }
  });
  poll->start(20);
}

// The Qt dialogs of the program, with Qt's texts in Japanese, for one test.
class QtDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    translator_ = platform::InstallQtJapaneseTranslations(*qApp);
    previous_box_ = platform::SetMessageBoxHandler({});
    platform::InstallQtMessageBoxHandler();
    previous_chooser_ = platform::SetFileChooserHandler({});
    platform::InstallQtFileChooser();
  }
  void TearDown() override {
    platform::SetMessageBoxHandler(previous_box_);
    platform::SetFileChooserHandler(previous_chooser_);
    if (translator_) {
      QCoreApplication::removeTranslator(translator_);
      delete translator_;
    }
  }

  QTranslator* translator_ = nullptr;
  platform::MessageBoxHandler previous_box_;
  platform::FileChooserHandler previous_chooser_;
};

TEST_F(QtDialogsTest, AStandardQuestionShowsJapaneseButtons) {
  ASSERT_NE(translator_, nullptr) << "qtbase_ja is not installed";
  QStringList buttons;
  WhenShown<QMessageBox>([&buttons](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) {
      // Without the mnemonic: "はい(&Y)" reads "はい".
      buttons << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove('&');
    }
    box.grab().save(ShotFile("question_box.png"));
    box.button(QMessageBox::No)->click();
  });
  const int answer = platform::MessageBox(nullptr, kSaveQuestionText, kSaveQuestionCaption,
                                          platform::kMbYesNoCancel | platform::kMbIconQuestion);
  EXPECT_EQ(answer, platform::kIdNo);
  EXPECT_TRUE(buttons.contains(QStringLiteral("はい"))) << buttons.join(',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("いいえ"))) << buttons.join(',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(',').toStdString();
}

// "*.zvm" lists "CIRCUIT.ZVM" too: each pattern in both letter cases.
TEST_F(QtDialogsTest, FileFiltersListBothLetterCases) {
  const fs::path folder = fs::path(testing::TempDir()) / "zb_qt_dialogs_circuits";
  fs::create_directories(folder);
  std::ofstream(folder / "CIRCUIT.ZVM") << "x";
  std::ofstream(folder / "amp.zvm") << "x";
  QStringList filters;
  WhenShown<QFileDialog>([&filters](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    // The folder's listing is gathered in the background.
    QTest::qWait(500);
    dialog.grab().save(ShotFile("save_as_chooser.png"));
    dialog.reject();
  });
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = "回路図ﾌｧｲﾙ (*.zvm)|*.zvm|全てのﾌｧｲﾙ (*.*)|*.*|";
  request.folder = folder;
  request.initial_name = "*.zvm";
  EXPECT_FALSE(platform::ChooseFile(nullptr, request));
  EXPECT_EQ(filters, (QStringList{QStringLiteral("回路図ﾌｧｲﾙ (*.zvm *.ZVM)"),
                                  QStringLiteral("全てのﾌｧｲﾙ (*.*)")}));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zb
