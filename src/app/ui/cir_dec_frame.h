#pragma once
// The main window: a frame around the schematic window with the status bar,
// the splash picture at start, the tool cursors and the stored grids. Menus,
// tool bars and palettes are added to it later.
#include <QLabel>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/app_folders.h"
#include "app/app_ports.h"
#include "app/ui/schematic_client.h"
#include "app/ui/splash_dlg.h"
#include "app/window_metrics.h"

namespace zb {

class TZolveryApp;

class TCirDecFrame : public QMainWindow, public ShellWindows {
  Q_OBJECT

 public:
  // The frame is made before its window is shown; `client` becomes its
  // central widget. `app` may be set later (SetApp).
  TCirDecFrame(SchematicClient* client, const WindowMetrics& metrics);
  ~TCirDecFrame() override;

  void SetApp(TZolveryApp* app) { app_ = app; }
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

  // ShellWindows
  void CreateMainWindow(const IntRect& frame_rect) override;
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
  void ApplySettings(const AppSettings& settings) override;
  bool LoadSymbols(bool jis) override { return client_->LoadSymbols(jis); }
  void BuildNetlist(int snapshot) override { client_->BuildNetlist(snapshot); }
  void RestartAnalysis() override { client_->RestartAnalysis(); }
  bool CircuitModified() const override { return client_->CircuitModified(); }
  void SetCircuitModified(bool modified) override { client_->SetCircuitModified(modified); }
  void ColorsChanged() override;
  void FocusSchematic() override { client_->Widget()->setFocus(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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
