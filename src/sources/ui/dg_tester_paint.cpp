// The tester's display: its lines in the readout font on the background of
// its hold and single-step state.
#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "model/circuit_model.h"
#include "schematic/tester_readout_paint.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/qt_circuit_painter.h"
#include "sources/ui/dg_tester.h"

namespace zb {

QColor TDgTester::DisplayBackground() const {
  const TesterBackground state = BackgroundState(state_.Held, owner_.Model().SingleStepMode);
  return ToQColor(BackgroundColor(state, display_color_));
}

void TDgTester::paintEvent(QPaintEvent*) {
  const TesterBackground background = BackgroundState(state_.Held, owner_.Model().SingleStepMode);
  if (background != last_background_) {
    // Every tester shows the new state.
    last_background_ = background;
    RepaintAllTesters();
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const int zoom = Zoom();
  const QFont font = ReadoutFaceFont(kTesterFontFace, ReadoutFontHeight(zoom));
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QColor back = DisplayBackground();
  painter.setPen(ToQColor(text_color_));
  const int lines = std::clamp(state_.LineCount, 1, kTesterLineCount);
  for (int i = 0; i < lines; ++i) {
    const int top = ReadoutLineTop(i, zoom);
    // The line's cell is cleared first, then the text is drawn over it.
    painter.fillRect(0, top, width(), metrics.height(), back);
    const std::string& line = state_.Lines[static_cast<std::size_t>(i)];
    painter.drawText(kTextLeft, top + metrics.ascent(),
                     QString::fromLatin1(line.data(), static_cast<int>(line.size())));
  }
}

}  // namespace zb
