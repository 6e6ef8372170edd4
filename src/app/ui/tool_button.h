#pragma once
// A flat button of the bars: its picture on the button face, a raised frame
// only under the mouse, sunken while pressed or checked, and a faded picture
// without frame while disabled. The palettes use the plain form, which is
// always framed.
#include <QAbstractButton>
#include <QImage>

namespace zb {

class ToolButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Look { kFlat, kPlain };
  // `state` follows the command's check mark: 0 up, 1 down, 2 indeterminate.
  ToolButton(const QImage& picture, int command, Look look = Look::kFlat,
             QWidget* parent = nullptr);

  int Command() const { return command_; }
  void SetState(int state);
  int State() const { return state_; }
  bool Hover() const { return hover_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  int command_;
  Look look_;
  int state_ = 0;
  bool hover_ = false;
  bool pressed_ = false;
};

}  // namespace zb
