#pragma once
// A paint device that keeps, instead of pixels, every text drawn on it: the
// text, its font's pixel size, the box its ink covers and the clip in force,
// both in device pixels. A face painted into it tells which captions would
// be cut (ink on or past the edge of the clip or the device) or written too
// small, which a picture can only hint at.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextItem>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace zb::test {

struct DrawnText {
  QString text;
  int pixel_size = 0;
  QRectF ink;   // where its glyphs put ink
  QRectF clip;  // the painter's clip, or the whole device
};

inline std::ostream& operator<<(std::ostream& os, const DrawnText& t) {
  return os << '"' << t.text.toStdString() << "\" " << t.pixel_size << " px, ink (" << t.ink.left()
            << ", " << t.ink.top() << ")-(" << t.ink.right() << ", " << t.ink.bottom()
            << "), clip (" << t.clip.left() << ", " << t.clip.top() << ")-(" << t.clip.right()
            << ", " << t.clip.bottom() << ")";
}

class TextLedger : public QPaintDevice {
 public:
  explicit TextLedger(QSize size) : size_(size), engine_(*this) {}
  ~TextLedger() override = default;

  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<DrawnText>& Texts() const { return texts_; }
  // Texts whose ink reaches the outermost pixels of their clip (a control's
  // frame) or of the device (a window's edge), or leaves them.
  std::vector<DrawnText> Cut() const {
    const QRectF device = QRectF(0, 0, size_.width(), size_.height()).adjusted(1, 1, -1, -1);
    std::vector<DrawnText> cut;
    for (const DrawnText& t : texts_) {
      const QRectF inside = t.clip.adjusted(1, 1, -1, -1);
      if (!inside.contains(t.ink) || !device.contains(t.ink)) cut.push_back(t);
    }
    return cut;
  }
  // Texts written smaller than `pixels`.
  std::vector<DrawnText> Smaller(int pixels) const {
    std::vector<DrawnText> small;
    for (const DrawnText& t : texts_) {
      if (t.pixel_size < pixels) small.push_back(t);
    }
    return small;
  }
  // A failure for each text cut or smaller than `pixels`, naming `what`.
  void ExpectWholeAndAtLeast(int pixels, const char* what) const {
    for (const DrawnText& t : Cut()) ADD_FAILURE() << what << ": cut " << t;
    for (const DrawnText& t : Smaller(pixels)) ADD_FAILURE() << what << ": small " << t;
  }
  // Pairs of texts whose ink shares pixels, or comes closer than `gap` clear
  // pixels: two texts on one spot, or run together. A text drawn again
  // within a pixel of itself (a redraw, the second stroke of a bold look, an
  // engraved shadow) is one text.
  std::vector<std::pair<DrawnText, DrawnText>> Overlapping(int gap = 0) const {
    std::vector<std::pair<DrawnText, DrawnText>> pairs;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      for (std::size_t j = i + 1; j < texts_.size(); ++j) {
        const DrawnText& a = texts_[i];
        const DrawnText& b = texts_[j];
        const QPointF shift = a.ink.topLeft() - b.ink.topLeft();
        if (a.text == b.text && std::abs(shift.x()) <= 1 && std::abs(shift.y()) <= 1) continue;
        if (a.ink.adjusted(-gap, -gap, gap, gap).intersects(b.ink)) pairs.emplace_back(a, b);
      }
    }
    return pairs;
  }
  // A failure for each pair of texts on one spot (or closer than `gap`),
  // naming `what`.
  void ExpectApart(const char* what, int gap = 0) const {
    for (const auto& [a, b] : Overlapping(gap)) {
      ADD_FAILURE() << what << ": " << a << " runs into " << b;
    }
  }
  // Every polygon or path filled or outlined (rectangles included), as its
  // box in device pixels with its corner count, in the order drawn.
  struct DrawnShape {
    QRectF box;
    int corners = 0;
  };
  const std::vector<DrawnShape>& Shapes() const { return shapes_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextLedger& ledger) : QPaintEngine(AllFeatures), ledger_(ledger) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
      if (count <= 0) return;
      QPolygonF polygon;
      for (int i = 0; i < count; ++i) polygon << points[i];
      ledger_.shapes_.push_back(
          {painter()->combinedTransform().map(polygon).boundingRect(), count});
    }
    void drawPath(const QPainterPath& path) override {
      if (path.isEmpty()) return;
      ledger_.shapes_.push_back(
          {painter()->combinedTransform().map(path).boundingRect(), path.elementCount()});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
      const QFont font = item.font();
      const QTransform to_device = painter()->combinedTransform();
      // The ink of the glyphs, from the baseline point.
      const QRectF ink = QFontMetricsF(font).tightBoundingRect(item.text()).translated(at);
      const QPointF end = at + QPointF(QFontMetricsF(font).horizontalAdvance(item.text()), 0);
      // A text of two scripts comes in one item per font: the item that
      // goes on where the last one ended is the same text.
      if (!ledger_.texts_.empty() && std::abs(at.x() - last_end_.x()) < 0.5 &&
          at.y() == last_end_.y()) {
        DrawnText& t = ledger_.texts_.back();
        t.text += item.text();
        t.ink |= to_device.mapRect(ink);
        last_end_ = end;
        return;
      }
      last_end_ = end;
      DrawnText t;
      t.text = item.text();
      t.pixel_size = QFontInfo(font).pixelSize();
      t.ink = to_device.mapRect(ink);
      t.clip = painter()->hasClipping()
                   ? to_device.mapRect(painter()->clipBoundingRect())
                   : QRectF(0, 0, ledger_.size_.width(), ledger_.size_.height());
      ledger_.texts_.push_back(t);
    }
    Type type() const override { return User; }

   private:
    TextLedger& ledger_;
    QPointF last_end_{-1e9, -1e9};
  };

  QSize size_;
  mutable Engine engine_;
  std::vector<DrawnText> texts_;
  std::vector<DrawnShape> shapes_;
};

}  // namespace zb::test
