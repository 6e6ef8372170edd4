#pragma once
// The oscilloscope's two floating panels: the check panel shows the
// measurement area (readouts, sound controls, progress bars), the operate
// panel the controls right of the screen with five buttons of the top row.
#include <array>

#include "scope/ui/operate_win.h"

namespace zb {

class TTrnWin;

class TrnCheckWin : public OperateWin {
  Q_OBJECT

 public:
  TrnCheckWin(TTrnWin* owner, const QString& caption);
  void Layout(int flags) override;

 protected:
  void PaintOwnerArea(QPainter& painter) override;
  IntPoint OwnerAreaOrigin() const override;
  IntPoint& StoredRelativePosition() override;
  void SetOwnerSizeFactor(double tenths) override;
  void ClosePair() override;

 private:
  TTrnWin* trn_;
};

class TrnOperateWin : public OperateWin {
  Q_OBJECT

 public:
  TrnOperateWin(TTrnWin* owner, const QString& caption);
  void Layout(int flags) override;
  // Hands the five button positions to the owner after it is laid out at
  // the panel's scale.
  void BeginOwnerDraw(QPainter& painter) override;
  const std::array<IntPoint, 5>& ButtonPositions() const { return buttons_; }

 protected:
  void PaintOwnerArea(QPainter& painter) override;
  IntPoint OwnerAreaOrigin() const override;
  IntPoint& StoredRelativePosition() override;
  void SetOwnerSizeFactor(double tenths) override;
  void ClosePair() override;

 private:
  TTrnWin* trn_;
  std::array<IntPoint, 5> buttons_{};
};

}  // namespace zb
