#pragma once
// Oscilloscope and analyser records keep their window position relative to
// the main frame, so that a circuit opened on another screen, frame
// position, zoom or scroll position shows the instruments at the same place
// over the schematic. These rules convert between the stored form and screen
// positions; the frame's measurements come through FrameMetrics.
#include <array>
#include <cstdint>
#include <span>

#include "common/int_point.h"
#include "common/window_placement.h"
#include "model/stored_records.h"

namespace zb {

// The main frame's placement in bytes 0..43 of a view record.
WindowPlacement ViewPlacement(std::span<const std::uint8_t> view);
void SetViewPlacement(std::span<std::uint8_t> view, const WindowPlacement& placement);

// What the rules measure of the screen and the main frame.
class FrameMetrics {
 public:
  virtual ~FrameMetrics() = default;
  virtual int SizingFrameHeight() const = 0;  // g
  virtual int CaptionHeight() const = 0;
  virtual int MenuHeight() const = 0;
  virtual int FullScreenHeight() const = 0;  // client height of a maximised window
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual int MaximizedWindowHeight() const = 0;

  virtual WindowPlacement Placement() const = 0;
  virtual bool FrameMinimized() const = 0;
  virtual bool FrameZoomed() const = 0;
  virtual int FrameWindowHeight() const = 0;
  // The frame's window origin as the restore rules take it off: the client
  // origin less the top-left of the frame's normal rectangle. Measured so,
  // RestoreWindowPlacement gives back what AdjustInstrumentPosition stored
  // from the same frame.
  virtual IntPoint FrameWindowOrigin() const = 0;
  virtual IntPoint FrameClientOrigin() const = 0;  // on the screen
  virtual int SchematicLeft() const = 0;           // inside the frame
  virtual int SchematicHeight() const = 0;
  virtual int StatusBarHeight() const = 0;  // 0 while hidden
  // Height of the edge slip at the top (true) or bottom of the frame that
  // holds the tool bar, else the parts bar; 0 when neither is docked there.
  virtual int DockedBarHeight(bool top) const = 0;
  virtual int SchematicZoom() const = 0;      // tenths
  virtual IntPoint ScrollOrigin() const = 0;  // sheet units
};

// Which oscilloscope and analyser windows exist.
struct InstrumentWindowSet {
  std::array<bool, kScopes> scope{};
  std::array<bool, kAnalyzers> analyzer{};
};

// The distance in the stored zoom zf, scaled to the present zoom zc, each
// step rounded half away from zero.
std::int32_t ScaleStoredDistance(std::int64_t d, int zf, int zc);

class InstrumentPositions {
 public:
  explicit InstrumentPositions(const FrameMetrics& metrics) : metrics_(metrics) {}

  // The client-area offsets the frame stores beside its placement; the
  // height rule depends on the version of the file being read.
  IntPoint GetClientExtent(double file_version = kCurrentVersion) const;
  int GetMenuHeight(double file_version = kCurrentVersion) const;
  // (border width, caption height) of the first oscilloscope with a window,
  // else of the first analyser with one, else (0, 0).
  static IntPoint GetInstrumentBorder(const StoredInstrumentRecords& records,
                                      const InstrumentWindowSet& windows);

  // Screen position -> stored form, for a record about to be saved (bytes
  // 12 and 16). An empty record only brings the remembered client origin of
  // the maximised frame up to date.
  void AdjustInstrumentPosition(std::span<std::uint8_t> record);

  // Stored positions of a file just read -> screen positions for the
  // present frame, in the records of the existing windows. The view record
  // is the file's; an old file gets its client offset filled in.
  void RestoreWindowPlacement(ViewRecordBytes& view, StoredInstrumentRecords& records,
                              const InstrumentWindowSet& windows, double file_version) const;

  IntPoint maximized_client_origin() const { return m_; }

  static constexpr double kCurrentVersion = kWriterFileVersion - kFileVersionBias;

 private:
  const FrameMetrics& metrics_;
  IntPoint m_;  // client origin last seen while the frame was maximised
};

}  // namespace zb
