/*
 * Draws the designer's two graphs from MakeDfRules state with a fixed set of colours. The
 * characteristic fills its background band and builds a ResponseGraphFrame from the rules' axes.
 * It then draws the panel, the label, and the grid with its curve. When the grid draw succeeds,
 * the scale it settled on goes back into the rules. The coefficients are drawn as stems at the
 * rules' gain, and only markers are drawn when there is no response to draw.
 */
#include "partdlg/ui/make_df_painter.h"

#include "common/ui/coef_graph.h"
#include "common/ui/face_fonts.h"
#include "common/ui/response_graph.h"
#include "partdlg/make_df_layout.h"

namespace zb {

namespace {

const QColor kCyan(0, 255, 255);
const QColor kLightCyan(224, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kDarkGreen(0, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kMagenta(255, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

QPen Pen(const QColor& c) { return QPen(c, 1, Qt::SolidLine); }

}  // namespace

MakeDfPaint DefaultMakeDfPaint(const QColor& face) {
  MakeDfPaint paint;
  paint.face = face;
  // Thin "Arial" of height 12 (weight 30 of 1000).
  paint.font = FaceFont(QStringLiteral("Arial"), 12, QFont::Light);
  return paint;
}

void PaintCharacteristic(QPainter& p, MakeDfRules& rules, const IntRect& graph,
                         const MakeDfPaint& paint) {
  const IntRect band = CharacteristicBackground(graph);
  // The band around the graph gets the face colour, so the labels stand on the dialog's colour.
  p.fillRect(band.left, band.top, band.Width(), band.Height(), paint.face);

  ResponseGraphFrame f;
  f.axes = rules.ShownAxes(graph);
  f.major_pen = Pen(kCyan);
  f.minor_colour = kLightCyan;
  f.label_font = paint.font;
  f.frame_pen = Pen(kCyan);
  f.first_curve_pen = Pen(kNavy);
  f.second_curve_pen = Pen(kDarkGreen);
  f.strip_colour = paint.face;
  f.plot_colour = kWhite;

  // The frame is reused with a new label colour per call: panel labels in black, the graph label
  // in dark green, and grid labels in navy.
  f.label_colour = kBlack;
  DrawGraphPanel(p, f, false);
  f.label_colour = kDarkGreen;
  DrawGraphLabel(p, f);
  f.label_colour = kNavy;
  const ResponseCurve curve = rules.ShownCurve();
  // DrawLogGrid may change `f.axes`. Only a successful draw stores the axis values it ended with,
  // so a failed draw keeps the old scale.
  if (DrawLogGrid(p, f, curve, rules.DisplayMode(), rules.PhaseGrid())) {
    rules.KeepScale(f.axes.top_value, f.axes.per_division);
  }
}

void PaintCoefficients(QPainter& p, MakeDfRules& rules, const IntRect& graph,
                       const MakeDfPaint& paint) {
  CoefGraphFrame f;
  f.rect = graph;
  // The rules have sized the gain already.
  f.auto_scale = false;
  f.scale = rules.Gain();
  f.frame_pen = Pen(kTeal);
  f.tick_pen = Pen(kCyan);
  f.text_colour = kBlack;
  f.font = paint.font;
  f.show_real = true;
  f.stem_pen = Pen(kRed);
  f.clip_pen = Pen(kMagenta);
  f.strip_colour = paint.face;
  f.fill_colour = kWhite;
  // The low bit of the work record's design_mode sets the causal flag, and both draw calls below
  // take it.
  const bool causal = (rules.Work().record.design_mode & 1) != 0;
  // When the response cannot be drawn, the frame gets its markers alone.
  if (!DrawFilterResponse(p, f, rules.CoefficientWork(), true, causal)) {
    DrawFilterMarkers(p, f, true, causal);
  }
}

}  // namespace zb
