#pragma once
// The filter designer's coefficient graph: designed taps as stems over 256
// units, a value scale on the left and tap numbers underneath.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include "common/fir_design.h"
#include "common/int_rect.h"

namespace zb {

struct CoefGraphFrame {
  IntRect rect;            // plot area; 256 units wide in tap positions
  bool auto_scale = true;  // the scale follows the largest coefficient
  double scale = 1.0;      // value at the top line
  QPen frame_pen;
  QPen tick_pen;
  QColor text_colour;
  QFont font;
  bool show_real = true;  // real array, else the imaginary one
  QPen stem_pen;
  QPen clip_pen;        // stems beyond the scale, cut at the frame
  QColor strip_colour;  // behind the labels
  QColor fill_colour;   // plot area
};

// Draws labels, frame, ticks and stems of work.tap_count coefficients,
// centred in their slots unless `causal`. With auto_scale the chosen scale
// is left in `f`; the text colour becomes black. Refuses (draws nothing,
// returns false) a tap count outside 1..4096 or arrays shorter than it.
bool DrawFilterResponse(QPainter& p, CoefGraphFrame& f, const FirWork& work, bool strip,
                        bool causal);
// The value and tap labels (with their strips when `strip` is set).
void DrawFilterCurve(QPainter& p, const CoefGraphFrame& f, int tap_count, bool strip, bool causal);
// Frame (filled when `strip` is set), middle line and ticks.
void DrawFilterMarkers(QPainter& p, const CoefGraphFrame& f, bool strip, bool causal);

}  // namespace zb
