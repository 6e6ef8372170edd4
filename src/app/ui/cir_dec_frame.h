#pragma once
// The main window: a frame around the schematic window with the menu, the
// accelerators, the tool bar and the parts bar, the floating palettes, the
// context menus and the status bar, the splash picture at start, the tool
// cursors and the stored grids. Every command passes its routing.
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/app_folders.h"
#include "app/app_ports.h"
#include "app/command_router.h"
#include "app/context_menus.h"
#include "app/frame_commands.h"
#include "app/ui/bar_pictures.h"
#include "app/ui/button_menu.h"
#include "app/ui/main_menu_bar.h"
#include "app/ui/qt_bar_harbor.h"
#include "app/ui/splash_dlg.h"
#include "app/window_metrics.h"
#include "schematic/ui/schematic_client.h"

namespace zb {

class TZolveryApp;

class TCirDecFrame : public QMainWindow,
                     public ShellWindows,
                     public FrameHost,
                     public CommandRouterHost {
  Q_OBJECT

 public:
  // The frame is made before its window is shown; `client` becomes its
  // central widget. `app` may be set later (SetApp).
  TCirDecFrame(SchematicClient* client, const WindowMetrics& metrics);
  ~TCirDecFrame() override;

  // Connects the application: its settings, its bars and its commands.
  void SetApp(TZolveryApp* app);
  SchematicClient* Client() const { return client_; }
  TSplashDlg* Splash() const { return splash_; }
  QLabel* CapsIndicator() const { return caps_; }

  // The cursor of a tool, none for tools without one.
  std::optional<QCursor> GetToolCursor(int tool_code) const;
  // The stored grids become the schematic window's current ones.
  void ApplyGrid() override;
  // Help -> About.
  void CmAbout();

  // Placement conversion between the client rectangle Qt positions (in its
  // logical pixels) and the outer rectangle the settings keep (in device
  // pixels).
  static IntRect OuterFromClient(const QRect& client, const WindowMetrics& metrics);
  static QRect ClientFromOuter(const IntRect& outer, const WindowMetrics& metrics);

  // --- Commands.
  // Every command of the menu, the accelerators, the bars, the palettes and
  // the context menus: ends zoom mode, the palettes and the context-menu
  // state, then the schematic window, the frame and the application.
  bool EvCommand(int command);
  CommandState EvCommandEnable(int command) const;
  // The enablers of every menu item, bar button and palette button.
  void UpdateCommandStates();
  const MainMenuBar& Menu() const { return menu_; }
  FrameCommands* Commands() const { return commands_.get(); }
  // Test hook: sees every command the routing receives.
  void SetCommandObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }
  // A command the gate answers true for is swallowed (the context-help mode).
  void SetCommandGate(std::function<bool(int)> gate) { gate_ = std::move(gate); }
  // A menu opens without its items brought up to date while the gate
  // answers true (the context-help mode).
  void SetMenuGate(std::function<bool()> gate) { menu_gate_ = std::move(gate); }

  // --- Bars and palettes.
  QtBarHarbor* Harbor() const { return harbor_.get(); }
  const BarPictures& Pictures() const { return pictures_; }
  TButtonMenu* Palette(int index) const;
  void BuildLargePalettes();
  void BuildSmallPalettes();

  // --- Context menus.
  ContextMenus& PopupMenus() { return popup_menus_; }
  // The menu of a choice (0 general, 1 zoom, 2 edit) as it would show now.
  std::unique_ptr<QMenu> MakePopupMenu(int choice);
  // Shows the menu at the mouse pointer and carries its command out.
  void ShowPopupMenu(int choice);
  // The schematic window's right button: items of the tool, then the menu.
  // Until the window's own mouse handling asks with its selection state,
  // the tool and zoom mode choose.
  int PreparePopupMenu();
  // The items for a menu the window asks for: mode 0 the tool's, 1 zoom, 2
  // the selection's (with the switch-gang items when `switches`); returns
  // the menu choice.
  int PrepareContextMenu(int mode, int tool, bool switches);
  void OnSchematicRightButton();

  // CommandRouterHost
  void SetZoomMode(int mode) override { client_->SetZoomMode(mode); }
  void ResetToolState() override;
  void ClearPopupMenuOpen() override {}

  // FrameHost
  void SetTool(int cursor, int tool_code, bool keep_tool) override;
  int GeneratorCount() const override { return client_->GeneratorCount(); }
  int FilterCount() const override { return client_->FilterCount(); }
  void SetGhostConsumed() override { client_->SetGhostConsumed(); }
  bool FreeTerminals() const override { return client_->FreeTerminals(); }
  void SetFreeTerminals(bool on) override { client_->SetFreeTerminals(on); }
  int FineGrid() const override { return client_->FineGrid(); }
  int CoarseGrid() const override { return client_->CoarseGrid(); }
  void SetGrid(int fine, int coarse) override;
  void SetDefaultCursor(int cursor) override;
  void OpenPalette(int index) override;
  void ClosePalettes() override;
  void RebuildPalettes(bool large) override;
  bool LoadColorFile(int code) override;
  std::string ColorFileName(int code) const override;
  void ShowAbout() override { CmAbout(); }

  // ShellWindows
  void CreateMainWindow(const IntRect& frame_rect) override;
  void LayoutToolBars() override;
  void CloseMainWindow() override { close(); }
  void SetupFrameWindow() override;
  WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const WindowPlacement& placement) override;
  void ShowFrame(int show_cmd) override;
  void SetTitle(const std::string& utf8_title) override;
  const void* BoxOwner() const override { return static_cast<const QWidget*>(this); }
  void PauseInstruments() override { client_->PauseInstruments(); }
  void ResumeInstruments() override { client_->ResumeInstruments(); }
  void KillInstrumentTimers() override { client_->KillInstrumentTimers(); }
  bool ChildrenCanClose() override { return client_->CanClose(); }
  bool ModelEditsMayGo() override { return client_->ModelEditsMayGo(); }
  void RestoreWindowPlacement() override { client_->RestoreWindowPlacement(); }
  void ShowStoredInstruments() override { client_->ShowStoredInstruments(); }
  void ApplySettings(const AppSettings& settings) override;
  bool LoadSymbols(bool jis) override { return client_->LoadSymbols(jis); }
  void BuildNetlist(int snapshot) override { client_->BuildNetlist(snapshot); }
  void RestartAnalysis() override { client_->RestartAnalysis(); }
  bool CircuitModified() const override { return client_->CircuitModified(); }
  void SetCircuitModified(bool modified) override { client_->SetCircuitModified(modified); }
  void ColorsChanged() override;
  void FocusSchematic() override { client_->Widget()->setFocus(); }
  void AcceptDroppedFiles() override { setAcceptDrops(true); }
  void ShowInstrumentWindows() override { client_->ShowInstrumentWindows(); }
  void ClosePartSetupDialogs() override { client_->ClosePartSetupDialogs(); }
  void ResetCircuit() override { client_->ResetCircuit(); }
  void StartNewCircuit() override { client_->StartNewCircuit(); }
  void CircuitOpened() override { client_->CircuitOpened(); }
  void SetInstrumentsActive(bool active) override { client_->SetInstrumentsActive(active); }
  void SetBitmapGrey(bool grey) override { client_->SetBitmapGrey(grey); }
  void RepaintSchematic() override { client_->Redraw(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Files dropped on the main window: the first local one is opened once
  // the drop has ended.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The CAPS indicator takes the key's state where the windowing system
  // tells it; elsewhere it keeps following the key's presses.
  void SyncCapsIndicator();
  // Positions the frame at a stored outer rectangle and remembers both forms.
  void ApplyOuterRect(const IntRect& outer);

  TZolveryApp* app_ = nullptr;
  SchematicClient* client_;
  const WindowMetrics& metrics_;
  TSplashDlg* splash_ = nullptr;
  QLabel* caps_ = nullptr;
  bool caps_on_ = false;
  IntPoint min_position_{0, 0};
  IntPoint max_position_{-1, -1};
  IntRect applied_outer_{};
  QRect applied_client_;

  BarPictures pictures_;
  std::unique_ptr<QtBarHarbor> harbor_;
  ContextMenus popup_menus_;
  std::unique_ptr<FrameCommands> commands_;
  std::unique_ptr<CommandTarget> client_target_;
  std::unique_ptr<CommandRouter> router_;
  MainMenuBar menu_;
  std::array<std::unique_ptr<TButtonMenu>, kPaletteCount> palettes_;
  bool palettes_large_ = false;
  std::function<void(int)> observer_;
  std::function<bool(int)> gate_;
  std::function<bool()> menu_gate_;
};

// Frame metrics for the running program: the primary screen in device
// pixels, and fixed nominal frame sizes, so that a placement written at exit
// is read back to the same window whatever the window manager adds around it.
class QtWindowMetrics : public WindowMetrics {
 public:
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  int FrameBorderWidth() const override { return 4; }
  int FrameBorderHeight() const override { return 4; }
  int CaptionHeight() const override { return 19; }
  int WorkAreaHeight() const override;
  double DevicePixelRatio() const override;
};

}  // namespace zb
