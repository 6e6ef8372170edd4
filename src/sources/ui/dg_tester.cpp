#include "sources/ui/dg_tester.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "common/zoom_geometry.h"
#include "model/limits.h"
#include "schematic/schematic_ids.h"
#include "schematic/tester_readout_paint.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/qt_circuit_painter.h"
#include "simulation/cir_analysis.h"
#include "sources/tester_measurement.h"

namespace zb {

namespace {

DigitalTesterLink* LinkOf(TBaseZolveryWindow* window) {
  return dynamic_cast<DigitalTesterLink*>(window);
}

}  // namespace

TesterBackground TDgTester::last_background_ = TesterBackground::kNormal;

TDgTester::TDgTester(InstrumentOwner& owner, const QString& caption, int number)
    : TBaseZolveryWindow(owner.InstrumentParent(), &owner, caption, kTesterRecordId),
      owner_(owner),
      state_(number) {
  ++owner_.Model().TesterCount;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  TakeDrawingObjects();
  // Beside the new probe: the schematic places it; until then (200, 100).
  move(200, 100);
  resize(state_.Size.width, state_.Size.height);
  owner_.RegisterObjectWindow(*this);
}

TDgTester::~TDgTester() {
  if (counted_) --owner_.Model().TesterCount;
  if (!closed_) {
    owner_.Markers()[kFirstTesterMarker + 2 * state_.Number].HideMarker();
    owner_.Markers()[kFirstTesterMarker + 2 * state_.Number + 1].HideMarker();
  }
}

int TDgTester::Zoom() const { return owner_.ZoomValue(); }

void TDgTester::TakeDrawingObjects() {
  // On the screen the display is the readout text entry with the readout
  // fill entry for its digits; the printed readout has them the other way.
  display_color_ = owner_.PaletteColor(kPaletteReadoutText);
  text_color_ = owner_.PaletteColor(kPaletteReadoutFill);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(owner_.PaletteColor(kPaletteReadoutFill)));
  setPalette(p);
}

void TDgTester::Step() {
  if (closed_) return;
  TBaseZolveryWindow::Step();
  // The zoom: the window moves and grows with the sheet.
  if (Zoom() != state_.FollowedZoom) {
    state_.FollowedZoom = Zoom();
    ApplySize();
  }
  const TesterStepResult r = MeasureTester(state_, *this);
  if (r.measured) ApplySize();
  if (r.redraw) update();
  if (r.measured) {
    owner_.Markers()[kFirstTesterMarker + 2 * state_.Number].UpdateFromProbe(this);
  }
}

void TDgTester::ApplySize() {
  owner_.PlaceTesterWindow(2 * state_.Number, !owner_.TesterOutOfSight(state_.Number));
}

void TDgTester::RequestUpdate() {
  state_.UpdateFlag = true;
  Step();
}

ModelHost::TesterState TDgTester::TesterState() const {
  return {true, state_.Mode, state_.Resistance};
}

void TDgTester::InvalidateTester() {
  state_.UpdateFlag = true;
  // The display is drawn again even when the reading stays.
  state_.DrawnLines = {};
  update();
}

TesterReadoutView TDgTester::Readout() const {
  TesterReadoutView r;
  r.lines = state_.Lines;
  r.line_count = state_.LineCount;
  const TesterSize size = DisplaySize();
  r.width = size.width;
  r.height = size.height;
  const TesterSize rule = state_.DisplaySize();
  r.rule_width = rule.width;
  r.rule_height = rule.height;
  r.held_lines = range_->lines;
  const std::vector<std::string> shown = ShownLines();
  r.held_lines.insert(r.held_lines.end(), shown.begin(), shown.end());
  return r;
}

IntRect TDgTester::SheetRect() const {
  const ProbeSlot& plus =
      owner_.Model().TesterProbesPrimary[static_cast<std::size_t>(2 * state_.Number)];
  const TesterSize size = DisplaySize();
  return {plus.x + 21, plus.y + 9, plus.x + 21 + size.width, plus.y + 9 + size.height};
}

QPoint TDgTester::InkReach(const std::vector<std::string>& lines, int zoom) {
  const QFont font = ReadoutFaceFont(kTesterFontFace, ReadoutFontHeight(zoom));
  const QFontMetricsF metrics(font);
  double right = 0.0, below = 0.0;
  for (const std::string& line : lines) {
    const QString text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    const QRectF ink = metrics.tightBoundingRect(text);
    right = std::max(right, ink.right());
    below = std::max(below, ink.bottom());
  }
  // The lines are drawn at the left gap, on a baseline the font's whole
  // ascent below the line's top.
  return {kTextLeft + static_cast<int>(std::ceil(right)),
          QFontMetrics(font).ascent() + static_cast<int>(std::ceil(below))};
}

TesterSize TDgTester::DisplaySize() const {
  TesterSize size = state_.DisplaySize();
  const int zoom = std::max(1, Zoom());
  // Sized for every reading the display can show as it reads now, so that
  // it keeps its size while the reading changes; measured again only when
  // the digits, the meter, the part or the zoom change.
  RangeKey key{state_.Digits, state_.Mode, state_.DisplayKind, state_.PartName, zoom};
  if (!range_ || range_->key != key) {
    std::vector<std::string> lines = state_.ReadingRangeLines();
    const QPoint reach = InkReach(lines, zoom);
    range_ = ReadingRangeInk{std::move(key), std::move(lines), reach};
  }
  QPoint reach = range_->reach;
  const QPoint own = InkReach(ShownLines(), zoom);
  reach = {std::max(reach.x(), own.x()), std::max(reach.y(), own.y())};
  // A clear column right of the ink, and the last line's ink within the
  // window.
  auto units = [zoom](int pixels) { return static_cast<int>(std::ceil(pixels * 10.0 / zoom)); };
  size.width = std::max(size.width, units(reach.x() + 2));
  const int lines = std::clamp(state_.LineCount, 1, kTesterLineCount);
  size.height = std::max(size.height, units(ReadoutLineTop(lines - 1, zoom) + reach.y() + 1));
  return size;
}

std::vector<std::string> TDgTester::ShownLines() const {
  // A line beyond the range (an exponent form) still stands whole; the
  // dashes of a missing result are a pattern the window cuts.
  std::vector<std::string> shown;
  const int lines = std::clamp(state_.LineCount, 1, kTesterLineCount);
  for (int i = 0; i < lines; ++i) {
    const std::string& line = state_.Lines[static_cast<std::size_t>(i)];
    if (line != kNoResultLine) shown.push_back(line);
  }
  return shown;
}

void TDgTester::MarkerWords(int, std::int32_t& o, std::int32_t& d) const {
  o = state_.DirectionWord;
  d = state_.SignWord;
}

void TDgTester::SaveToRecord(std::span<std::uint8_t> record) {
  CircuitModel& m = owner_.Model();
  const std::size_t slot = static_cast<std::size_t>(2 * state_.Number);
  const ProbeSlot& plus = m.TesterProbesPrimary[slot];
  const ProbeSlot& minus = m.TesterProbesPrimary[slot + 1];
  WinRecord window;
  window.x = x();
  window.y = y();
  window.w = width();
  window.h = height();
  const TesterRecord r =
      state_.SaveState(window, {plus.x, plus.y}, {minus.x, minus.y}, owner_.CirAnalysis().TimeStep);
  r.ToBytes(record);
}

void TDgTester::LoadFromRecord(std::span<const std::uint8_t> bytes, int mode) {
  TesterRecord r;
  if (mode % 2 == 0 || !TesterRecord::FromBytes(bytes, r)) return;
  state_.LoadState(r);
  CircuitModel& m = owner_.Model();
  const std::size_t slot = static_cast<std::size_t>(2 * state_.Number);
  for (std::size_t k = 0; k < 2; ++k) {
    ProbeSlot& probe = m.TesterProbesPrimary[slot + k];
    const IntPoint at = k == 0 ? r.plus : r.minus;
    probe.x = at.x;
    probe.y = at.y;
    if (probe.net == kNetProbeUnused) probe.net = 0;
  }
  m.CircuitChanged = 1;
  move(r.window.x, r.window.y);
  owner_.PlaceTesterWindow(static_cast<int>(slot), true);
  // One step for all testers and LEDs.
  owner_.CirAnalysis().SetTimeStep(r.time_step);
  update();
}

void TDgTester::PerformCreate() {
  owner_.PlaceTesterWindow(2 * state_.Number, true);
  show();
}

void TDgTester::CloseWindow() {
  if (closed_) return;
  closed_ = true;
  CircuitModel& m = owner_.Model();
  const std::size_t slot = static_cast<std::size_t>(2 * state_.Number);
  for (std::size_t k = 0; k < 2; ++k) {
    m.TesterProbesPrimary[slot + k].net = kNetProbeUnused;
    m.TesterProbesSecond[slot + k].net = kNetProbeUnused;
    owner_.Markers()[kFirstTesterMarker + static_cast<int>(slot + k)].HideMarker();
  }
  if (counted_) {
    counted_ = false;
    --m.TesterCount;
  }
  owner_.GiveBackInstrumentNumber(InstrumentKind::kTester, state_.Number);
  // Out of the tick and the tester table at once; the window itself goes
  // when its events are done.
  owner_.DetachSteppedWindow(this);
  hide();
  owner_.InvalidateAll(false);
}

void TDgTester::CloseByUser() {
  CloseWindow();
  // An ammeter's resistor leaves the circuit with it; the history notes it.
  owner_.BuildNetlist(1);
  deleteLater();
}

// --- TesterHost.

CircuitModel& TDgTester::Model() { return owner_.Model(); }

bool TDgTester::HasResult() { return owner_.CirAnalysis().HasResult != 0; }

void TDgTester::GetBuffers(AnalysisResultView& view) { owner_.CirAnalysis().GetBuffers(view); }

bool TDgTester::AmmeterInCircuit(int tester, double& resistance) {
  if (tester < 0 || tester >= kTesters) return false;
  const DigitalTesterLink* link = LinkOf(owner_.InstrumentWindow(InstrumentKind::kTester, tester));
  if (!link || !link->ResistorInCircuit()) return false;
  resistance = link->TesterState().resistance;
  return true;
}

void TDgTester::RepaintAllTesters() {
  for (int n = 0; n < kTesters; ++n) {
    if (TBaseZolveryWindow* window = owner_.InstrumentWindow(InstrumentKind::kTester, n)) {
      window->update();
    }
  }
}

InstrumentWindowFactory::Maker TesterWindowMaker() {
  return [](InstrumentOwner& owner, const QString& caption, int number) -> TBaseZolveryWindow* {
    return new TDgTester(owner, caption, number);
  };
}

}  // namespace zb
