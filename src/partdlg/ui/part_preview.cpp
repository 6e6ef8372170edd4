/*
 * Draws one part of the circuit into a small widget by changing the live record for the length of
 * one paint. PreviewState copies the part, sets the window's zoom to 10 and clears the
 * selected-part count. Draw strips the rotation and mirror bits, moves the part to a fixed point,
 * applies the look callback and has the window draw that part. The destructor restores the record,
 * the zoom and the count, so the circuit and window look the same after every paint.
 */
#include "partdlg/ui/part_preview.h"

#include <QPainter>

#include "partdlg/part_params.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

constexpr int kPreviewX = 60;
constexpr int kPreviewY = 100;
constexpr int kPreviewZoom = 10;

// Puts the part, the zoom and the selection count back however the drawing
// ends.
class PreviewState {
 public:
  // The copy in `saved_` is taken before any change, and SetZoom's return value is kept as the
  // zoom to restore.
  PreviewState(InstrumentOwner& window, PartRecord& part)
      : window_(window),
        part_(part),
        saved_(part),
        zoom_(window.SetZoom(kPreviewZoom)),
        selected_(window.Model().SelectedPartCount) {
    // The drawing sees no selected parts while the preview paints.
    window.Model().SelectedPartCount = 0;
  }
  // Also runs when drawing leaves by an exception. The record goes back first, then the zoom and
  // the count.
  ~PreviewState() {
    part_ = saved_;
    window_.SetZoom(zoom_);
    window_.Model().SelectedPartCount = selected_;
  }
  PreviewState(const PreviewState&) = delete;
  PreviewState& operator=(const PreviewState&) = delete;

 private:
  InstrumentOwner& window_;
  PartRecord& part_;
  const PartRecord saved_;
  const int zoom_;
  const std::int32_t selected_;
};

}  // namespace

PartPreview::PartPreview(InstrumentOwner& window, int part_index, Look look, QWidget* parent)
    : QWidget(parent), window_(window), part_index_(part_index), look_(std::move(look)) {
  setFixedSize(130, 200);
  setObjectName(QStringLiteral("preview"));
}

void PartPreview::Draw(QPainter& painter) {
  PartRecord* part = PartAt(window_.Model(), part_index_);
  // A part index no longer in the circuit leaves the widget blank.
  if (!part) return;
  const PreviewState restore(window_, *part);
  // The cast is needed because `~` widens the mask to int.
  part->attribute &= static_cast<std::uint16_t>(
      ~(PartRecord::kRotationMask | PartRecord::kMirrorBit | PartRecord::kSecondFlipBit));
  part->x = kPreviewX;
  part->y = kPreviewY;
  // An empty callback draws the part as stored, apart from position and orientation.
  if (look_) look_(*part);
  window_.DrawParts(painter, part_index_);
}

void PartPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Draw(painter);
}

}  // namespace zb
