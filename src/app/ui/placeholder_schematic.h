#pragma once
// Stands in for the schematic window until it exists: keeps the instrument
// timer with its pause count and moves the start-up status on at its first
// paint and first tick, so start-up and shutdown run in their real order.
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/ui/schematic_client.h"

namespace zb {

class PlaceholderSchematic : public QWidget, public SchematicClient {
  Q_OBJECT

 public:
  explicit PlaceholderSchematic(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void SetupWindow() override;
  void PauseInstruments() override;
  void ResumeInstruments() override;
  void KillInstrumentTimers() override;
  bool CanClose() override { return true; }
  void ApplySettings(const AppSettings& settings) override;
  void SetGrid(int fine, int coarse) override;
  bool LoadSymbols(bool) override { return true; }
  void BuildNetlist(int) override {}
  void RestartAnalysis() override {}
  bool CircuitModified() const override { return modified_; }
  void SetCircuitModified(bool modified) override { modified_ = modified; }
  void ColorsChanged(const PaletteTable& palette) override;
  void SetDefaultCursor(const QCursor& cursor) override { setCursor(cursor); }
  void SetMinimized(bool minimized) override { minimized_ = minimized; }

  // Called at the first tick after start-up finished.
  void SetFirstTickHandler(std::function<void()> handler) { first_tick_ = std::move(handler); }

  int PauseCount() const { return pause_count_; }
  bool InstrumentTimerActive() const { return timer_.isActive(); }
  int FineGrid() const { return fine_grid_; }
  int CoarseGrid() const { return coarse_grid_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tick();

  QTimer timer_;
  int pause_count_ = 0;
  bool modified_ = false;
  bool minimized_ = false;
  int fine_grid_ = 10;
  int coarse_grid_ = 60;
  int color_serial_ = 0;
  std::function<void()> first_tick_;
};

}  // namespace zb
