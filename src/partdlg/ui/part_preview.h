#pragma once
// A part drawn as it would look with the choices of a dialog: the
// schematic's own part drawing at 100 %, the part placed at (60, 100) of the
// preview, unrotated and unselected. The part is changed only for the
// moment of the drawing and left exactly as it was.
#include <QWidget>
#include <functional>

#include "model/part_record.h"

namespace zb {

class InstrumentOwner;

class PartPreview : public QWidget {
 public:
  // `look` makes the dialog's choices on the part before it is drawn.
  using Look = std::function<void(PartRecord& part)>;
  PartPreview(InstrumentOwner& window, int part_index, Look look, QWidget* parent = nullptr);

  // The drawing into `painter` (the preview's coordinates).
  void Draw(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  InstrumentOwner& window_;
  int part_index_;
  Look look_;
};

}  // namespace zb
