// The main frame with its real menu, bars, palettes and context menus around
// a real schematic window, offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/command_ids.h"
#include "app/file_messages.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/context_help_filter.h"
#include "app/ui/main_menu_bar.h"
#include "app/ui/page_navigation.h"
#include "app/ui/tool_button.h"
#include "app/ui/tool_separator.h"
#include "app/zolvery_app.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/courseware_sheet.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/input_text.h"
#include "model/part_kind.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

using NoShellFolders = testing_support::ShellFoldersUnder;

// A printer that is always there; the preview sees what the program lets
// the instruments do while it runs.
class PreviewPrinter : public PrinterSetup {
 public:
  bool Ready() override { return true; }
  int Orientation() const override { return 1; }
  void SetOrientation(int) override {}
  void RunPreview() override {
    if (during_preview) during_preview();
  }
  std::function<void()> during_preview;
};

// The frame as the program makes it, without a circuit file or the
// companion library.
class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            (std::string("zb_frame_") + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog" / "data");
    window_ = new TCircuitWin;
    frame_ = std::make_unique<TCirDecFrame>(window_, metrics_);
    shell_ = std::make_unique<NoShellFolders>(root_);
    AppPorts ports;
    ports.windows = frame_.get();
    ports.metrics = &metrics_;
    ports.printer = &printer_;
    app_ = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                         *shell_, ports);
    frame_->SetApp(app_.get());
    window_->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    app_->Bars().LargeButtons = 0;
    app_->Bars().BuildToolBars();
    frame_->CreateMainWindow({0, 0, 1000, 800});
    frame_->SetupFrameWindow();
    ASSERT_TRUE(window_->LoadSymbols(false));
    frame_->LayoutToolBars();
    frame_->show();
  }
  void TearDown() override {
    frame_.reset();
    app_.reset();
    fs::remove_all(root_);
  }

  QAction* Action(int id) const { return frame_->Menu().actions.at(id).front(); }
  ToolBars& Bars() { return app_->Bars(); }
  QDockWidget* Dock(int bar) { return frame_->Harbor()->Dock(bar); }
  // Queued button clicks and layouts take effect.
  static void Settle() { QCoreApplication::processEvents(); }

  fs::path root_;
  FixedWindowMetrics metrics_{1600, 1200};
  PreviewPrinter printer_;
  TCircuitWin* window_ = nullptr;
  std::unique_ptr<TCirDecFrame> frame_;
  std::unique_ptr<NoShellFolders> shell_;
  std::unique_ptr<TZolveryApp> app_;
};

TEST_F(MainFrameTest, ZoomCommandsKeepZoomModeOthersEndIt) {
  window_->SetZoomMode(1);
  frame_->EvCommand(14005);
  EXPECT_EQ(window_->ZoomMode(), 1);
  frame_->EvCommand(kCmZoomLarger);
  EXPECT_EQ(window_->ZoomMode(), 0);
}

TEST_F(MainFrameTest, PaletteButtonsCloseThePaletteAndSetTheTool) {
  frame_->EvCommand(kCmPaletteParts);
  ASSERT_TRUE(frame_->Palette(4)->isVisible());
  frame_->EvCommand(kCmPaletteVirtual);
  EXPECT_FALSE(frame_->Palette(4)->isVisible());
  EXPECT_TRUE(frame_->Palette(2)->isVisible());
  frame_->EvCommand(kCmPaletteParts);
  ToolButton* resistor = nullptr;
  for (ToolButton* b : frame_->Palette(4)->Buttons()) {
    if (b->Command() == kCmResistor) resistor = b;
  }
  ASSERT_NE(resistor, nullptr);
  ASSERT_TRUE(resistor->isEnabled());
  // A click into the drawing only closes an open palette.
  QTest::mouseClick(window_->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(frame_->Palette(4)->isVisible());
  frame_->EvCommand(kCmPaletteParts);
  QTest::mouseClick(resistor, Qt::LeftButton);
  Settle();
  EXPECT_FALSE(frame_->Palette(4)->isVisible());
  EXPECT_EQ(window_->CurrentTool(), 31);
  EXPECT_EQ(frame_->Commands()->PaletteOpen, 0);
}

// A courseware button "End" closes the program as File Exit does: after its
// release, through the frame's close with the settings, the exit state and
// the save question; here the user stays when the exit state cannot be kept.
TEST_F(MainFrameTest, EndButtonClosesAsFileExitDoes) {
  platform::MessageBoxRecorder boxes;
  CoursewareSheet sheet(*window_, {});
  sheet.Install();
  window_->Pages().SetNavigation(PageNavigation(*app_, *frame_));
  auto* end = static_cast<TInputText*>(sheet.Create(kKindCommandButton, {40, 40}));
  end->LoadRecord(SheetObjectRecord{{40, 40, 96, 66}, 0, {}}.ToImage(), "End;End  /0/0/8");
  Settle();
  ASSERT_TRUE(end->IsUsable());
  boxes.Answer(platform::kIdNo);
  QTest::mouseClick(end, Qt::LeftButton, {}, end->rect().center());
  EXPECT_TRUE(boxes.boxes().empty());
  Settle();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, kFileWriteErrorCaption);
  EXPECT_TRUE(frame_->isVisible());
}

// With a text focused, the Edit menu's undo, redo and paste and their keys
// act on the text: Ctrl+Z the text takes itself; Ctrl+Y, which the X key
// scheme leaves to the frame's accelerator, and the menu items come through
// the frame's commands.
TEST_F(MainFrameTest, EditCommandsActOnTheFocusedText) {
  CoursewareSheet sheet(*window_, {});
  sheet.Install();
  auto* box = static_cast<TInputText*>(sheet.Create(kKindTextBox, {40, 40}));
  frame_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  QTest::mouseClick(box->Edit()->viewport(), Qt::LeftButton, {}, {3, 3});
  Settle();
  ASSERT_TRUE(box->Edit()->hasFocus());
  const auto key = [](char ch, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), ch, modifiers);
    Settle();
  };
  // The items as an opened menu shows them.
  const auto menu = [this](int command) {
    frame_->UpdateCommandStates();
    Action(command)->trigger();
    Settle();
  };
  // Ctrl+Y as the X key scheme leaves it: to the frame's accelerator.
  const auto ctrl_y_accelerator = [this] {
    for (QShortcut* shortcut : frame_->findChildren<QShortcut*>()) {
      if (shortcut->key() == QKeySequence(Qt::ControlModifier | Qt::Key_Y)) {
        emit shortcut->activated();
      }
    }
    Settle();
  };
  key('a');
  key('b');
  ASSERT_EQ(box->GetText(), "ab");

  key('z', Qt::ControlModifier);
  EXPECT_EQ(box->GetText(), "");
  menu(kCmRedo);
  EXPECT_EQ(box->GetText(), "ab");
  menu(kCmUndo);
  EXPECT_EQ(box->GetText(), "");
  ctrl_y_accelerator();
  EXPECT_EQ(box->GetText(), "ab");
  key('z', Qt::ControlModifier);
  key('y', Qt::ControlModifier);
  EXPECT_EQ(box->GetText(), "ab");

  // Nothing copied yet: the paste inserts nothing (and ends nothing).
  QGuiApplication::clipboard()->setMimeData(new QMimeData);
  menu(kCmEditPaste);
  EXPECT_EQ(box->GetText(), "ab");
  QGuiApplication::clipboard()->setText(QStringLiteral("c"));
  menu(kCmEditPaste);
  EXPECT_EQ(box->GetText(), "abc");
  EXPECT_TRUE(box->Edit()->hasFocus());
}

// A right click on a text or answer box shows the schematic's menu; the
// settings dialog it opens, closed with OK or Cancel, leaves no other menu
// behind (the text control's own would follow the click that began it all).
// Clicked through the window, as a pointer's click arrives.
TEST_F(MainFrameTest, ASettingsDialogFromABoxLeavesNoMenuBehind) {
  CoursewareSheet sheet(*window_, {});
  sheet.Install();
  frame_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  const struct {
    const char* what;
    std::int32_t kind;
    QDialogButtonBox::StandardButton close;
    int dialogs;  // an answer box has nothing to set
  } cases[] = {
      {"text box, OK", kKindTextBox, QDialogButtonBox::Ok, 1},
      {"text box, Cancel", kKindTextBox, QDialogButtonBox::Cancel, 1},
      {"answer box", kKindAnswerBox, QDialogButtonBox::Ok, 0},
  };
  int y = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* box = static_cast<TInputText*>(sheet.Create(c.kind, {40, y}));
    y += 100;
    box->Edit()->SetText("abc");
    // Every menu that opens is noted; the schematic's is answered with its
    // settings item, any other closed. A dialog is closed as it comes.
    std::vector<QStringList> menus;
    int dialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QStringList items;
        QAction* settings = nullptr;
        for (QAction* a : menu->actions()) {
          items << a->text();
          if (a->data().toInt() == kCmPartSettings) settings = a;
        }
        menus.push_back(items);
        if (settings) {
          menu->setActiveAction(settings);
          QTest::keyClick(menu, Qt::Key_Return);
        } else {
          menu->close();
        }
      } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++dialogs;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("テキストの設定"));
        dialog->findChild<QDialogButtonBox*>()->button(c.close)->click();
      }
    });
    watch.start(10);
    const QPoint at = box->Edit()->viewport()->mapTo(frame_.get(), QPoint(3, 3));
    QTest::mouseClick(frame_->windowHandle(), Qt::RightButton, {}, at);
    QTest::qWait(200);
    watch.stop();
    EXPECT_EQ(dialogs, c.dialogs);
    ASSERT_GE(menus.size(), 1u);
    EXPECT_TRUE(menus[0].join("").contains(QStringLiteral("設定")))
        << menus[0].join(" | ").toStdString();
    for (std::size_t i = 1; i < menus.size(); ++i) {
      ADD_FAILURE() << "another menu: " << menus[i].join(" | ").toStdString();
    }
    EXPECT_EQ(box->GetText(), "abc");
  }
}

// The schematic window reaches the frame's tool-state reset and the
// instrument command states.
TEST_F(MainFrameTest, SchematicWindowReachesTheFramesServices) {
  frame_->EvCommand(kCmPaletteTools);
  ASSERT_TRUE(frame_->Palette(0)->isVisible());
  window_->Frame().reset_tool_state();
  EXPECT_FALSE(frame_->Palette(0)->isVisible());
  window_->Frame().set_instrument_button(kCmOscilloscope, 2);
  EXPECT_EQ(window_->Frame().get_instrument_button(kCmOscilloscope), 2);
  EXPECT_EQ(window_->Frame().get_instrument_button(kCmTester), 2);
  window_->Frame().set_instrument_button(kCmOscilloscope, 0);
  EXPECT_EQ(window_->Frame().get_instrument_button(kCmOscilloscope), 0);
  frame_->EvCommand(kCmPaletteDigital);
  EXPECT_TRUE(window_->Frame().palette_open());
  window_->Frame().run_command(kCmDeleteTool);
  EXPECT_FALSE(window_->Frame().palette_open());
  EXPECT_EQ(window_->CurrentTool(), 22);
  // The selection's menu with a switch among it.
  EXPECT_EQ(frame_->PrepareContextMenu(kPopupEdit, 25, true), kPopupEdit);
  EXPECT_EQ(frame_->PopupMenus().Edit().front().id, kCmGroupCode);
}

TEST_F(MainFrameTest, LimitsGrayTheGeneratorAndFilterCommands) {
  window_->Model().GeneratorCount = 8;
  window_->Model().FilterCount = 5;
  frame_->UpdateCommandStates();
  EXPECT_FALSE(Action(kCmSignalGenerator)->isEnabled());
  EXPECT_FALSE(Action(kCmDigitalFilter)->isEnabled());
  EXPECT_FALSE(frame_->Harbor()->Bar(kToolBar)->ButtonOf(kCmSignalGenerator)->isEnabled());
  EXPECT_FALSE(frame_->Harbor()->Bar(kPartsBar)->ButtonOf(kCmDigitalFilter)->isEnabled());
  window_->Model().GeneratorCount = 7;
  frame_->UpdateCommandStates();
  EXPECT_TRUE(Action(kCmSignalGenerator)->isEnabled());
  // Commands nothing answers yet are grayed, as is the status-bar item.
  EXPECT_FALSE(Action(kCmStatusBar)->isEnabled());
  EXPECT_TRUE(Action(kCmResistor)->isEnabled());
}

TEST_F(MainFrameTest, AcceleratorsIncludeEveryPlusAndMinusKey) {
  struct Case {
    QKeyCombination key;
    int command;
  } const cases[] = {
      {Qt::ControlModifier | Qt::Key_Semicolon, kCmZoomLarger},  // the JIS plus key
      {Qt::ControlModifier | Qt::Key_Plus, kCmZoomLarger},
      {Qt::ControlModifier | Qt::Key_Equal, kCmZoomLarger},
      {Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus, kCmZoomLarger},
      {Qt::ControlModifier | Qt::Key_Up, kCmZoomLarger},
      {Qt::ControlModifier | Qt::Key_Minus, kCmZoomSmaller},
      {Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus, kCmZoomSmaller},
      {Qt::ControlModifier | Qt::Key_Down, kCmZoomSmaller},
      {Qt::ControlModifier | Qt::Key_Delete, kCmDeleteSelection},
      {Qt::ControlModifier | Qt::Key_1, kCmPartSettings},
      {Qt::ControlModifier | Qt::Key_W, kCmWireTool},
      {Qt::ControlModifier | Qt::Key_N, 24331},
      {QKeyCombination(Qt::Key_Semicolon), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    EXPECT_EQ(AcceleratorCommandOf(c.key), c.command);
  }
  // A key reaches the routing while the schematic window can take its
  // command: the wire tool and the zoom step are its own.
  std::vector<int> seen;
  frame_->SetCommandObserver([&seen](int c) { seen.push_back(c); });
  frame_->activateWindow();
  if (QTest::qWaitForWindowActive(frame_.get())) {
    QTest::keyClick(frame_.get(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(frame_.get(), Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<int>{kCmWireTool, kCmZoomLarger}));
  }
}

TEST_F(MainFrameTest, FirstStartDocksBothBarsAtTheTopWithGrips) {
  for (int bar : {kToolBar, kPartsBar}) {
    EXPECT_FALSE(Dock(bar)->isFloating());
    EXPECT_EQ(frame_->dockWidgetArea(Dock(bar)), Qt::TopDockWidgetArea);
    auto* grip = qobject_cast<ToolSeparator*>(Dock(bar)->titleBarWidget());
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->IsGrip());
  }
  // The tool bar was placed first: it keeps the outer row.
  EXPECT_LT(Dock(kToolBar)->y(), Dock(kPartsBar)->y());
}

TEST_F(MainFrameTest, PartsBarCommandSwapsTheToolBarButtonAndItsCheck) {
  frame_->UpdateCommandStates();
  EXPECT_TRUE(Action(kCmPartsBar)->isChecked());
  ToolButton* b = frame_->Harbor()->Bar(kToolBar)->ButtonOf(kCmPartsBar);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->State(), ToolBars::kDown);
  frame_->EvCommand(kCmPartsBar);
  EXPECT_FALSE(Dock(kPartsBar)->isVisible());
  EXPECT_FALSE(Action(kCmPartsBar)->isChecked());
  ToolButton* own = frame_->Harbor()->Bar(kToolBar)->ButtonOf(kCmPartsBar);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, b);  // the tool bar's own picture
  EXPECT_EQ(own->State(), ToolBars::kUp);
  frame_->EvCommand(kCmPartsBar);
  EXPECT_TRUE(Dock(kPartsBar)->isVisible());
  EXPECT_EQ(frame_->Harbor()->Bar(kToolBar)->ButtonOf(kCmPartsBar), b);
  // Hiding and showing the tool bar follows its check mark.
  frame_->EvCommand(kCmToolBar);
  EXPECT_FALSE(Dock(kToolBar)->isVisible());
  EXPECT_FALSE(Action(kCmToolBar)->isChecked());
}

TEST_F(MainFrameTest, FloatingDropsTheGripAndDockingBringsItBack) {
  // A double click on the grip floats the bar.
  QWidget* grip = Dock(kToolBar)->titleBarWidget();
  ASSERT_NE(grip, nullptr);
  QTest::mouseDClick(grip, Qt::LeftButton, {}, QPoint(3, 10));
  Settle();
  ASSERT_TRUE(Dock(kToolBar)->isFloating());
  EXPECT_EQ(Bars().Direction(kToolBar), BarDirection::kRectangular);
  EXPECT_EQ(Dock(kToolBar)->titleBarWidget(), nullptr);
  EXPECT_NE(Bars().Gadgets(kToolBar).front(), kSmallToolGrip);
  // Recorded as floating at its window's place.
  std::int32_t floating = 0, fast = 0;
  Bars().BarOrderForSettings(floating, fast);
  EXPECT_EQ(floating, 1);
  Dock(kToolBar)->setFloating(false);
  Settle();
  EXPECT_EQ(Bars().Gadgets(kToolBar).front(), kSmallToolGrip);
  EXPECT_NE(Dock(kToolBar)->titleBarWidget(), nullptr);
}

// The bars' state reaches the record saved with a circuit and the settings
// written at exit.
TEST_F(MainFrameTest, BarStateGoesToTheSavedRecordAndTheSettings) {
  Dock(kToolBar)->setFloating(true);
  Settle();
  Dock(kToolBar)->move(300, 200);
  Settle();
  std::uint16_t code = 0;
  IntRect tool, parts;
  app_->FillBarLayoutRecord(code, tool, parts);
  EXPECT_EQ(code, 12);
  EXPECT_EQ(tool.left, Dock(kToolBar)->frameGeometry().left());
  EXPECT_EQ(tool.top, Dock(kToolBar)->frameGeometry().top());
  EXPECT_GT(tool.Width(), 0);
  frame_->EvCommand(kCmPartsBar);  // hidden
  app_->FillBarLayoutRecord(code, tool, parts);
  EXPECT_EQ(code, 20012);
  app_->WriteSettings();
  std::ifstream in(app_->UserSettingsFile());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("FloatingBar=1"), std::string::npos);
  EXPECT_NE(text.find("Tool Icon=" + std::to_string(tool.left) + "," + std::to_string(tool.top)),
            std::string::npos);
}

TEST_F(MainFrameTest, StoredFloatingBarComesBackClamped) {
  Bars().ToolBarRect = {1590, 100, 1590 + 20 + 5 * 24, 100 + 29 + 2 * 24};
  Bars().PartsBarRect = {0, 0, 900, 40};
  Bars().FloatingBar = 1;
  frame_->LayoutToolBars();
  ASSERT_TRUE(Dock(kToolBar)->isFloating());
  const int screen = frame_->Harbor()->ScreenSize().x;
  ASSERT_GE(1590, screen - 30);
  // 50 pixels of the tool bar stay on the screen.
  EXPECT_EQ(Dock(kToolBar)->frameGeometry().left(), screen - 50);
  EXPECT_FALSE(Dock(kPartsBar)->isFloating());
}

TEST_F(MainFrameTest, BigIconsExchangeTheSetsAndThePalettes) {
  frame_->EvCommand(kCmBigIcons);
  EXPECT_EQ(Bars().LargeButtons, 1);
  EXPECT_TRUE(Action(kCmBigIcons)->isChecked());
  EXPECT_EQ(Bars().Gadgets(kToolBar).front(), kLargeToolGrip);
  EXPECT_EQ(frame_->Harbor()->Bar(kToolBar)->ButtonOf(kCmResistor), nullptr);
  EXPECT_NE(frame_->Harbor()->Bar(kPartsBar)->ButtonOf(kCmResistor), nullptr);
  EXPECT_EQ(frame_->Harbor()->Bar(kPartsBar)->ButtonOf(kCmResistor)->sizeHint(), QSize(36, 36));
  frame_->EvCommand(kCmPaletteTools);
  EXPECT_EQ(frame_->Palette(0)->Buttons().front()->sizeHint(), QSize(35, 35));
}

TEST_F(MainFrameTest, RightClicksBuildTheToolsContextMenu) {
  auto count = [](QMenu& menu, int id) {
    int n = 0;
    for (QAction* a : menu.actions()) n += !a->isSeparator() && a->data().toInt() == id;
    return n;
  };
  frame_->EvCommand(kCmDeleteTool);
  frame_->PreparePopupMenu();
  const int choice = frame_->PreparePopupMenu();
  std::unique_ptr<QMenu> menu = frame_->MakePopupMenu(choice);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(count(*menu, kCmPasteBufferD), 1);
  // The select tool without pasteable data: three separators above the
  // palette commands.
  frame_->EvCommand(kCmSelectTool);
  menu = frame_->MakePopupMenu(frame_->PreparePopupMenu());
  int separators = 0;
  for (QAction* a : menu->actions()) separators += a->isSeparator();
  EXPECT_EQ(separators, 3);
  EXPECT_EQ(count(*menu, kCmEditCut), 0);
  // Choosing the parts palette command opens it.
  frame_->EvCommand(kCmPaletteParts);
  EXPECT_TRUE(frame_->Palette(4)->isVisible());
  window_->SetZoomMode(1);
  EXPECT_EQ(frame_->PreparePopupMenu(), kPopupZoom);
}

TEST_F(MainFrameTest, ViewAndOptionCommands) {
  platform::MessageBoxRecorder boxes;
  frame_->EvCommand(kCmCoarseGrid100);
  EXPECT_EQ(window_->CoarseGrid(), 100);
  EXPECT_EQ(app_->Settings().stored_coarse, 100);
  frame_->UpdateCommandStates();
  EXPECT_TRUE(Action(kCmCoarseGrid100)->isChecked());
  // No colour files anywhere: the user set cannot be read.
  app_->Settings().color_code = 1;
  frame_->EvCommand(kCmColorUser);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("UsrColor.REF"), std::string::npos);
  EXPECT_TRUE(Action(kCmColorGrey)->isChecked());
  EXPECT_FALSE(Action(kCmColorUser)->isChecked());
  // JIS symbols leave the select tool current.
  frame_->EvCommand(kCmResistor);
  frame_->EvCommand(kCmJisSymbols);
  EXPECT_EQ(window_->CurrentTool(), 25);
  EXPECT_EQ(app_->Settings().jis_flag, 1);
  EXPECT_TRUE(Action(kCmJisSymbols)->isChecked());
  // A symbol set that cannot be read keeps the option as it was.
  window_->SetSymbolFolder(root_ / "nowhere");
  frame_->EvCommand(kCmJisSymbols);
  EXPECT_EQ(app_->Settings().jis_flag, 1);
  frame_->EvCommand(kCmShowFreeTerminals);
  EXPECT_FALSE(window_->Decorations().OpenPins().enabled);
  EXPECT_FALSE(Action(kCmShowFreeTerminals)->isChecked());
}

TEST_F(MainFrameTest, NoInstrumentActsWhileThePreviewRuns) {
  std::optional<bool> during;
  printer_.during_preview = [&] { during = window_->Model().InstrumentsOperable; };
  frame_->EvCommand(kCmPreview);
  ASSERT_TRUE(during.has_value());
  EXPECT_FALSE(*during);
  EXPECT_TRUE(window_->Model().InstrumentsOperable);
}

TEST_F(MainFrameTest, MenusOpenUnrefreshedInContextHelpMode) {
  ContextHelpFilter filter(app_->Help());
  qApp->installEventFilter(&filter);
  frame_->SetMenuGate([&filter] { return filter.MenuInit(); });
  QAction* option = Action(kCmLoadInstruments);
  QMenu* menu = nullptr;
  for (QMenu* m : frame_->Menu().menus) {
    if (m->actions().contains(option)) menu = m;
  }
  ASSERT_NE(menu, nullptr);
  const auto open_and_close = [menu] {
    menu->popup(QPoint(20, 20));
    QCoreApplication::processEvents();
    const bool shown = menu->isVisible();
    menu->hide();
    return shown;
  };
  ASSERT_TRUE(open_and_close());
  ASSERT_TRUE(option->isChecked());
  // The option changes behind the menu's back while the mode lasts: the
  // menu opens with its old check mark and the help cursor shows.
  ASSERT_TRUE(app_->Help().MenuIdle(true));
  app_->load_inst_flag = 0;
  EXPECT_TRUE(open_and_close());
  EXPECT_TRUE(option->isChecked());
  EXPECT_EQ(
      QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
      Qt::WhatsThisCursor);
  // Esc ends the mode: the next opening shows the option as it is.
  QTest::keyClick(frame_.get(), Qt::Key_Escape);
  EXPECT_FALSE(app_->Help().Active());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(open_and_close());
  EXPECT_FALSE(option->isChecked());
  qApp->removeEventFilter(&filter);
}

// A disabled button fades its picture towards the face and has no frame; a
// checked one is sunken.
TEST(ToolButtonTest, DisabledFadesAndCheckedIsSunken) {
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(qRgb(254, 254, 254));
  for (int x = 4; x < 16; ++x) picture.setPixel(x, 10, qRgb(200, 0, 0));
  picture.setPixel(4, 4, qRgb(255, 251, 240));
  ToolButton b(picture, kCmResistor);
  QPalette pal = b.palette();
  const QColor face(212, 208, 200), light(255, 255, 255), dark(128, 128, 128);
  pal.setColor(QPalette::Button, face);
  pal.setColor(QPalette::Light, light);
  pal.setColor(QPalette::Dark, dark);
  b.setPalette(pal);
  b.resize(b.sizeHint());
  ASSERT_EQ(b.size(), QSize(24, 24));
  b.setEnabled(false);
  QImage shot = b.grab().toImage();
  // Picture at (2, 2): its red line, the unfaded entry and the see-through
  // background.
  EXPECT_EQ(shot.pixel(2 + 8, 2 + 10),
            qRgb(static_cast<int>(0.8 * 212 + 0.2 * 200), static_cast<int>(0.8 * 208),
                 static_cast<int>(0.8 * 200)));
  EXPECT_EQ(shot.pixel(2 + 4, 2 + 4), qRgb(255, 251, 240));
  EXPECT_EQ(shot.pixel(2 + 1, 2 + 1), face.rgb());
  EXPECT_EQ(shot.pixel(0, 0), face.rgb());  // flat
  b.setEnabled(true);
  b.SetState(ToolBars::kDown);
  shot = b.grab().toImage();
  EXPECT_EQ(shot.pixel(0, 5), dark.rgb());
  EXPECT_EQ(shot.pixel(5, 0), dark.rgb());
  EXPECT_EQ(shot.pixel(23, 5), light.rgb());
  EXPECT_EQ(shot.pixel(5, 23), light.rgb());
  // Pressed in: the picture moves one pixel right and down.
  EXPECT_EQ(shot.pixel(3 + 8, 3 + 10), qRgb(200, 0, 0));
}

}  // namespace
}  // namespace zb
