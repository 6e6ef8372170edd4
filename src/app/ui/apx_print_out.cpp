/*
 * Prints one circuit page. PrintPage clips to the page, scales the painter to the user's print
 * ratio and draws the schematic, then either draws the instruments over it or, through DrawRow,
 * draws a row of instrument faces at a fixed ratio as PlanInstrumentRow lays them out.
 * ForEachInstrument runs a member on every existing oscilloscope and analyser in both slots, once
 * before the page and once after. Each face in the row is detached, flagged as printing and
 * zoomed, then put back in reverse order.
 */
#include "app/ui/apx_print_out.h"

#include <cmath>

#include "app/zolvery_app.h"

namespace zb {

namespace {

// Multiplied with the layout unit and the plan's enlargement to give each row face's zoom.
constexpr double kRowScale = 2.6666666666666;

// The painter's logical units for a page at a ratio.
bool ScaleToRatio(QPainter& painter, const QSize& page, int dpi_x, int dpi_y, double ratio) {
  const PrintExtent extent = PrintWindowExtent(page.width(), page.height(), dpi_x, dpi_y, ratio);
  // An empty extent would divide by zero below, so the caller draws nothing at that ratio.
  if (extent.width <= 0 || extent.height <= 0) return false;
  painter.scale(static_cast<double>(page.width()) / extent.width,
                static_cast<double>(page.height()) / extent.height);
  return true;
}

}  // namespace

void APXPrintOut::ForEachInstrument(void (PrintableInstrument::*what)()) {
  for (const bool analyser : {false, true}) {
    for (int slot = 0; slot < 2; ++slot) {
      if (PrintableInstrument* i = circuit_.Instrument(analyser, slot)) (i->*what)();
    }
  }
}

void APXPrintOut::DrawFace(QPainter& painter, PrintableInstrument& instrument, bool analyser) {
  instrument.DrawPanel(painter, -1);
  if (analyser) {
    instrument.DrawGraph(painter, 0);
  } else {
    instrument.DrawTraces(painter, 0);
    instrument.DrawProgressBar(painter, -2);
  }
}

void APXPrintOut::PrintPage(QPainter& painter, const QSize& page, int dpi_x, int dpi_y) {
  // Colours loaded for printing take effect in the instruments.
  ForEachInstrument(&PrintableInstrument::TakeDrawingObjects);
  // Nothing is drawn beyond the page: not the instruments at their screen
  // places, not the margins of the paper, not the preview's grey around it.
  painter.save();
  painter.setClipRect(QRect(QPoint(0, 0), page), Qt::IntersectClip);
  painter.save();
  if (ScaleToRatio(painter, page, dpi_x, dpi_y, app_.print_ratio)) {
    // The page mapped back through the inverted scale gives the schematic area in logical units,
    // so the circuit paints just what lands on the paper.
    const QRectF logical = painter.transform().inverted().mapRect(QRectF(QPointF(0, 0), page));
    circuit_.PaintCircuitForPrint(painter, logical.toAlignedRect(), app_.print_monochrome != 0);
    if (app_.print_instruments_in_place) circuit_.DrawInstrumentsInPlace(painter);
  }
  painter.restore();
  // The row comes after the restore, so its own scale starts from device pixels, not on top of the
  // print ratio.
  if (!app_.print_instruments_in_place) DrawRow(painter, page, dpi_x, dpi_y);
  painter.restore();
  ForEachInstrument(&PrintableInstrument::TakeDrawingObjects);
}

void APXPrintOut::DrawRow(QPainter& painter, const QSize& page, int dpi_x, int dpi_y) {
  // The row is always drawn at ratio 5, whatever the schematic's ratio.
  painter.save();
  if (!ScaleToRatio(painter, page, dpi_x, dpi_y, kInstrumentRowRatio)) {
    painter.restore();
    return;
  }
  const bool portrait = page.height() > page.width();
  const double u = PrintLayoutUnit(page.height(), dpi_x);
  InstrumentSlots scopes, analysers;
  for (int slot = 0; slot < 2; ++slot) {
    scopes.exists[slot] = circuit_.InstrumentExists(false, slot);
    analysers.exists[slot] = circuit_.InstrumentExists(true, slot);
    const PrintableInstrument* s = circuit_.Instrument(false, slot);
    const PrintableInstrument* a = circuit_.Instrument(true, slot);
    scopes.visible[slot] = s && s->IsShownForPrint();
    analysers.visible[slot] = a && a->IsShownForPrint();
  }
  const InstrumentRowPlan plan = PlanInstrumentRow(portrait, scopes, analysers,
                                                   app_.osc_print_enlarge, app_.frq_print_enlarge);
  // The plan may change the enlargements; writing them back to the application makes the next
  // print start from them.
  app_.osc_print_enlarge = plan.osc_enlarge;
  app_.frq_print_enlarge = plan.frq_enlarge;
  for (const InstrumentRowItem& item : plan.items) {
    PrintableInstrument* instrument = circuit_.Instrument(item.analyser, item.slot);
    if (!instrument) continue;
    painter.save();
    // Offsets are in layout units, truncated to whole coordinates.
    painter.translate(std::trunc(item.x * u), std::trunc(item.y * u));
    instrument->DetachPanels();
    instrument->SetPrinting(true);
    const double kept = instrument->SetZoom(u * kRowScale * item.enlargement, false, false);
    DrawFace(painter, *instrument, item.analyser);
    instrument->AttachPanels();
    // The face's own scale comes back while it still knows it is printing.
    instrument->SetZoom(kept, false, false);
    instrument->SetPrinting(false);
    instrument->InvalidateWindow();
    painter.restore();
  }
  painter.restore();
}

bool APXPrintOut::Print(QPrinter& printer) {
  printer.setDocName(QString::fromStdString(title_));
  // One page only, whatever the dialog offered.
  printer.setPrintRange(QPrinter::AllPages);
  QPainter painter;
  // A printer that cannot begin painting returns false before any instrument is touched.
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  PrintPage(painter, page.size(), printer.logicalDpiX(), printer.logicalDpiY());
  return painter.end();
}

}  // namespace zb
