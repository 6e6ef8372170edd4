#pragma once
// What the main frame needs of its client, the schematic window. The
// schematic window proper implements it; until then a placeholder does.
#include <QCursor>
#include <QWidget>

#include "app/app_settings.h"
#include "app/color_palette.h"

namespace zb {

class SchematicClient {
 public:
  virtual ~SchematicClient() = default;
  virtual QWidget* Widget() = 0;
  // Runs while the frame creates its children: cursors, the instrument
  // timer, the tables the window reads at start.
  virtual void SetupWindow() = 0;
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  virtual void KillInstrumentTimers() = 0;
  virtual bool CanClose() = 0;
  // Free-terminal option, display size and the current grids.
  virtual void ApplySettings(const AppSettings& settings) = 0;
  virtual void SetGrid(int fine, int coarse) = 0;
  virtual bool LoadSymbols(bool jis) = 0;
  virtual void BuildNetlist(int snapshot) = 0;
  virtual void RestartAnalysis() = 0;
  virtual bool CircuitModified() const = 0;
  virtual void SetCircuitModified(bool modified) = 0;
  virtual void ColorsChanged(const PaletteTable& palette) = 0;
  virtual void SetDefaultCursor(const QCursor& cursor) = 0;
  virtual void SetMinimized(bool minimized) = 0;
};

}  // namespace zb
