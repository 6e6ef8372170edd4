#pragma once
// The printed circuit page: the schematic at the user's print ratio and the
// visible oscilloscopes and analysers, over the schematic where they stand or
// in a row laid out on the page. It draws onto any painter, so the printer
// and the preview share it; everything it changes on the instruments is put
// back before it returns.
#include <QPainter>
#include <QPrinter>
#include <QSize>
#include <string>

#include "app/print_layout.h"
#include "app/ui/printable_instrument.h"

namespace zb {

class TZolveryApp;

class APXPrintOut {
 public:
  APXPrintOut(TZolveryApp& app, PrintableCircuit& circuit, std::string title)
      : app_(app), circuit_(circuit), title_(std::move(title)) {}
  const std::string& Title() const { return title_; }

  // Page 1 onto `painter`, a device page of `page` pixels at `dpi_x` x
  // `dpi_y` dots per inch with its origin at the painter's origin.
  void PrintPage(QPainter& painter, const QSize& page, int dpi_x, int dpi_y);
  // The one page through `printer`; false when the printer could not start.
  bool Print(QPrinter& printer);

 private:
  void ForEachInstrument(void (PrintableInstrument::*what)());
  void DrawRow(QPainter& painter, const QSize& page, int dpi_x, int dpi_y);
  static void DrawFace(QPainter& painter, PrintableInstrument& instrument, bool analyser);

  TZolveryApp& app_;
  PrintableCircuit& circuit_;
  std::string title_;
};

}  // namespace zb
