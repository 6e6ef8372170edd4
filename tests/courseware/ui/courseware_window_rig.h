#pragma once
// A schematic window on screen (offscreen) with the courseware's sheet
// objects installed, the shipped symbols, palette and parts-library tables,
// a scratch folder of the test's own, and pictures saved under the build
// folder to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "common/standard_messages.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/simple_win.h"
#include "partlib/limits.h"
#include "platform/message_box_recorder.h"
#include "platform/paths.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/guide_fixture.h"

namespace zb::test {

class CoursewareWindowRig : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    StartupStatus = 0;
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    win_.SetPartsLibraryFolders(f);
    win_.ReadDialogLayouts();
    win_.ReadParamTables();
    win_.LoadPartsLibrary(kFunctionCodeLibrary);
    ASSERT_TRUE(ShowSchematicWindow(win_));
    folder_ = TestFolder("courseware_tests");
    CoursewareContext context;
    context.base_folder = [this] { return platform::NativeToStored(folder_.string()); };
    sheet_ = std::make_unique<CoursewareSheet>(win_, std::move(context));
    sheet_->Install();
  }
  void TearDown() override {
    sheet_.reset();
    win_.KillInstrumentTimers();
  }

  template <class T>
  T* Make(std::int32_t kind, IntPoint at) {
    return dynamic_cast<T*>(sheet_->Create(kind, at));
  }
  // The window after the idle pass, saved as `name` in the test's folder.
  QImage Grab(const std::string& name) {
    QApplication::processEvents();
    sheet_->IdleAll();
    QApplication::processEvents();
    const QImage image = win_.grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString((folder_ / name).string())));
    return image;
  }

  platform::MessageBoxRecorder boxes_;
  TCircuitWin win_;
  std::filesystem::path folder_;
  std::unique_ptr<CoursewareSheet> sheet_;
};

}  // namespace zb::test
