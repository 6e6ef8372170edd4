#pragma once
// The common window of every courseware sheet object: a child of the
// schematic's drawing area that keeps its rectangle in sheet units, follows
// the zoom and scrolling, draws its selection frame and hands the mouse and
// keys it does not use to the schematic window, whose tools select, move
// and delete it.
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <string>

#include "common/int_rect.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/courseware_context.h"
#include "schematic/sheet_object.h"
#include "schematic/sheet_object_window.h"

namespace zb {

class InstrumentOwner;

class SimpleWin : public QWidget, public SheetObject, public SheetObjectWindow {
  Q_OBJECT

 public:
  // At `position` (sheet units) with the kind's initial size.
  SimpleWin(InstrumentOwner& owner, CoursewareContext& context, std::int32_t kind,
            IntPoint position);
  ~SimpleWin() override;

  InstrumentOwner& Owner() const { return owner_; }

  // --- SheetObjectChild / SheetObjectWindow.
  std::int32_t WindowId() const override { return kind_; }
  bool HasWindow() const override { return !destroyed_; }
  bool IsSheetObject() const override { return true; }
  IntRect SheetRect() const override { return sheet_rect_; }
  bool SelectableFlag() const override { return true; }
  void DestroyAndDelete() override;
  void Repaint() override { update(); }

  // --- SheetObject.
  std::int32_t Identifier() const override { return id_; }
  void SetIdentifier(std::int32_t id) override { id_ = id; }
  void SaveRecord(SheetObjectImage& record, std::string& text) override;
  void LoadRecord(const SheetObjectImage& record, std::string_view text) override;
  bool IsSameRecord(const SheetObjectImage& record, std::string_view text) override;
  void SetSheetRect(const IntRect& rect) override;
  bool IsShown() const override { return true; }

  // The probe label (kind 412, never stored) at `position` (pixels from
  // the sheet's unscaled origin) showing `text` (CP932); null for an empty
  // text.
  static SimpleWin* MakeProbeLabel(InstrumentOwner& owner, CoursewareContext& context,
                                   IntPoint position, std::string_view text);
  // Kind 412: keeps the text (at most 126 bytes, cut on a character) and
  // takes its size, staying where it is; an empty text destroys the label.
  void SetLabelText(std::string_view cp932);
  const std::string& LabelText() const { return label_text_; }
  // The label's font: the Gothic proportional face, 12 pixels.
  static QFont LabelFont();

  // Places the window from the sheet rectangle at the owner's zoom and
  // scroll origin.
  void MoveToSheetRect(bool repaint);
  // The same for the top-left corner with a pixel size (graph boxes).
  void MoveToSheetOrigin(int pixel_width, int pixel_height, bool repaint);
  // Places the window after a zoom, a scroll or a move: from the sheet
  // rectangle, or as the kind sizes itself.
  virtual void PlaceWindow() { MoveToSheetRect(true); }
  // Idle processing: IdleTick, then ZoomChanged when the zoom differs from
  // the zoom seen; a scrolled sheet re-places the window.
  void IdleAction();
  std::int32_t GetZoom() const { return zoom_seen_; }

  // Overrides of the kinds.
  virtual void IdleTick() {}
  virtual void ZoomChanged() {}
  virtual void Select() {}
  virtual void Deselect() {}
  virtual bool IsTransient() const { return false; }
  // The path (stored form, whole) that the last SaveRecord left out because
  // neither its relative nor its whole form fits; empty when none.
  virtual std::string PathLeftOut() const { return {}; }

  // The schematic window's selection state of this object (0 none, 2 delete
  // tool, 3 selected, negative while dragged).
  int SelectState() const;
  bool Touched() const { return touched_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // The frame the selection state asks for (red, selected or the grey
  // frame of a copy drag), drawn into `painter`.
  void PaintFrame(QPainter& painter, const QRect& area) const;
  // Hands `event` to the schematic window with this object as its source.
  void HandOn(QEvent* event);
  // Left press routing; true when it was handed on or used.
  bool RoutePress(QMouseEvent* event);
  void MarkTouched() { touched_ = true; }
  // The focus left: an undo snapshot after a press on the object.
  void FocusLeft();
  // The rectangle record common to every kind.
  SheetObjectRecord BaseRecord() const;

  InstrumentOwner& owner_;
  CoursewareContext& context_;
  std::int32_t kind_;
  IntRect sheet_rect_;
  std::int32_t id_ = 0;
  std::int32_t zoom_seen_ = 0;
  IntPoint origin_seen_{};
  bool touched_ = false;
  bool selected_ = false;
  bool destroyed_ = false;
  std::string label_text_;  // kind 412
};

// The object whose window passed the last mouse message on (null when the
// message came straight to the schematic window).
SimpleWin* MessageSourceObject();

}  // namespace zb
