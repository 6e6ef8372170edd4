#pragma once
// Where a display button reveals its picture: a pane on the schematic's
// drawing area at the button's display origin, drawn at every tick of timer
// 2 as the picture ORed with the dissolving mask. The mouse passes through
// it to the sheet.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "courseware/button_dissolve.h"

namespace zb {

class DisplayPicture : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayPicture(QWidget* drawing_area);

  // The picture read for the button (null: none, nothing ever shows).
  void SetPicture(const QImage& picture);
  void SetSettings(double time, std::int32_t count) { dissolve_.SetSettings(time, count); }
  const QImage& Picture() const { return picture_; }
  ButtonDissolve& Dissolve() { return dissolve_; }
  QTimer& Timer() { return timer_; }
  bool IsDissolving() const { return dissolve_.IsDissolving(); }

  // Where the picture stands on the drawing area (pixels), asked at each
  // tick and when the sheet moved.
  void SetPlacer(std::function<QRect()> placer) { placer_ = std::move(placer); }
  // The first mouse move over the button: starts the dissolve with its
  // first tick at once.
  void Begin();
  // Timer 2.
  void Tick();
  // Timer stopped, mask white, the pane gone from the sheet.
  void Reset();
  // Follows the zoom and scrolling while it shows.
  void Follow();
  // The picture as it shows now.
  QImage Composed() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  ButtonDissolve dissolve_;
  QTimer timer_;
  std::function<QRect()> placer_;
};

}  // namespace zb
