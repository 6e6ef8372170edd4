#pragma once
// The probe markers: 32 tiny child windows of the schematic's drawing area,
// each an arrow beside one probe of an oscilloscope (markers 0-15) or of a
// digital tester (16-31, the even ones). An instrument's step makes its
// markers follow their probes; printing and the clipboard picture get them
// drawn into the page with DrawInto.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "schematic/circuit_paint.h"
#include "schematic/probe_marker_geometry.h"

class QPainter;

namespace zb {

// What the markers need of the schematic window.
class IndicateWindowHost {
 public:
  virtual ~IndicateWindowHost() = default;
  virtual int MarkerZoom() const = 0;
  // The scroll origin in sheet units.
  virtual IntPoint MarkerScrollOrigin() const = 0;
  virtual ColorRef MarkerBackColor() const = 0;
  // Where marker `marker` points and its two words; false when it is not to
  // be shown (GetProbeMarkerInfo of the model gives the usual answer).
  virtual bool ProbeMarkerInfo(const ProbeMarkerInstrument* instrument, int marker,
                               SheetPoint& point, std::int32_t& o, std::int32_t& d) const = 0;
};

class IndicateWindow : public QWidget {
 public:
  // A hidden, disabled child of `parent` (the drawing area) at (-10, -10),
  // 8 x 5 pixels. Mouse presses go through to the schematic.
  IndicateWindow(IndicateWindowHost& host, int index, QWidget* parent);

  int Index() const { return index_; }
  bool Shown() const { return shown_; }
  MarkerShape Shape() const { return state_.shape(); }

  // Follows the probe at an instrument's step.
  void UpdateFromProbe(const ProbeMarkerInstrument* instrument);
  void ShowMarker();
  void HideMarker();
  // The marker's top-left in sheet units.
  IntPoint MarkerOrigin() const { return state_.Origin(); }
  // Places the window beside its probe at the current zoom and scroll.
  void MoveToProbe();
  // MoveToProbe when the zoom changed since the last look.
  void CheckZoom();
  // The background takes the schematic's background colour.
  void UpdateBrush();

  // When shown: the three strokes at the marker origin, at `zoom`, in a black
  // pen of width 1, into a sheet-relative picture (printing, clipboard).
  void DrawInto(CircuitPainter& painter, int zoom) const;
  void DrawInto(QPainter& painter, int zoom) const;

  // The last orientation (flag 0x10 cleared) that repainted a marker,
  // shared by all markers.
  static std::int32_t shared_orientation;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IndicateWindowHost& host_;
  int index_;
  bool shown_ = false;
  int last_zoom_ = 0;
  ProbeMarkerState state_;
};

// The 32 markers of a schematic window, owned by the set.
class ProbeMarkerSet {
 public:
  ProbeMarkerSet(IndicateWindowHost& host, QWidget* parent);
  ~ProbeMarkerSet();
  ProbeMarkerSet(const ProbeMarkerSet&) = delete;
  ProbeMarkerSet& operator=(const ProbeMarkerSet&) = delete;

  IndicateWindow& operator[](int index) { return *markers_[static_cast<std::size_t>(index)]; }
  const IndicateWindow& operator[](int index) const {
    return *markers_[static_cast<std::size_t>(index)];
  }
  // Every marker takes the background colour, shown or not.
  void UpdateBrushes();
  // After scrolling or zooming: the shown markers move to their probes.
  void Reposition();
  void HideAll();
  // Each shown marker into a printed or copied picture.
  void DrawInto(CircuitPainter& painter, int zoom) const;

 private:
  std::array<IndicateWindow*, kMarkerCount> markers_{};
};

}  // namespace zb
