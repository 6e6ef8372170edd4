#include "app/ui/placeholder_schematic.h"

#include <QPainter>

#include "app/command_ids.h"
#include "common/standard_messages.h"

namespace zb {

PlaceholderSchematic::PlaceholderSchematic(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setInterval(kInstrumentTimerMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &PlaceholderSchematic::Tick);
}

void PlaceholderSchematic::SetupWindow() { timer_.start(); }

void PlaceholderSchematic::PauseInstruments() {
  timer_.stop();
  ++pause_count_;
}

void PlaceholderSchematic::ResumeInstruments() {
  // A resume without a pause is ignored, so the count never goes below zero. Two pauses need two
  // resumes before the timer runs again.
  if (pause_count_ <= 0) return;
  if (--pause_count_ == 0) timer_.start();
}

void PlaceholderSchematic::KillInstrumentTimers() { timer_.stop(); }

void PlaceholderSchematic::ApplySettings(const AppSettings& settings) {
  SetGrid(settings.grid_small, settings.grid_coarse);
}

void PlaceholderSchematic::SetGrid(int fine, int coarse) {
  fine_grid_ = fine;
  coarse_grid_ = coarse;
}

void PlaceholderSchematic::ColorsChanged(const PaletteTable&) {
  // Only the serial changes and a repaint is requested; the palette itself is not kept.
  ++color_serial_;
  update();
}

void PlaceholderSchematic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Nothing is drawn while start-up has failed.
  if (StartupStatus > 0) return;
  painter.fillRect(rect(), Qt::white);
  if (StartupStatus == kStartupFinished) StartupStatus = kStartupPainted;
}

void PlaceholderSchematic::Tick() {
  if (StartupStatus < 0) {
    StartupStatus = kStartupRunning;
    if (first_tick_) first_tick_();
  }
}

}  // namespace zb
