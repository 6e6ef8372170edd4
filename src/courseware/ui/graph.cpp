/*
 * Turns a graph box's stored fields (part index, graph index, pane size) into live windows.
 * Relayout fills in a missing part with the first one that has graph data, makes that part
 * family's model dialog hidden with a one-pane graph window on top of it, then FollowZoom scales
 * the pane and Place sizes the box around it. DropGraph deletes both windows, and every rebuild
 * starts with it. PartChanged follows model edits: after a renumbering it finds the shown part
 * again by kind and designator number or empties the box, and a change to the shown part reselects
 * it or lays the box out again. Selection hides the graph window so that the box's own paint
 * shows.
 */
#include "courseware/ui/graph.h"

#include <QEvent>
#include <QPainter>

#include "courseware/graph_part.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/parts_graph_one.h"
#include "model/part_kind.h"
#include "partlib/parts_library.h"
#include "partlib/ui/diod_set_pro.h"
#include "partlib/ui/fet_set_pro.h"
#include "partlib/ui/op_amp_set_pro.h"
#include "partlib/ui/tr_set_pro.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

// The size of a box whose dialog could compute no graph.
constexpr int kNoPaneSize = 30;

// The family's model dialog for the part, hidden; null for a kind without
// one.
PartsSetupProDlg* MakeModelDialog(QWidget* parent, InstrumentOwner& owner, std::int32_t kind,
                                  int part_index) {
  // Only four family names lead to a dialog; any other category yields null, and the box then
  // shows no graph.
  const std::string_view family = GraphCategoryOf(kind);
  if (family == "OpAmp") return new OpAmpSetPro(parent, owner.PartModelHost(), part_index);
  if (family == "Diod") return new DiodSetPro(parent, owner.PartModelHost(), part_index);
  if (family == "Tr") return new TrSetPro(parent, owner.PartModelHost(), part_index);
  if (family == "Fet") return new FetSetPro(parent, owner.PartModelHost(), part_index);
  return nullptr;
}

}  // namespace

Graph::Graph(InstrumentOwner& owner, CoursewareContext& context, IntPoint position)
    : SimpleWin(owner, context, kKindGraph, position) {
  setCursor(Qt::ArrowCursor);
  owner.RegisterObjectWindow(*this);
}

// The windows are deleted before the base destructor runs. A QPointer whose window is already gone
// reads null, and deleting null does nothing.
Graph::~Graph() { DropGraph(); }

void Graph::SaveRecord(SheetObjectImage& record, std::string& text) {
  // The rectangle goes into the binary record and the graph's fields go into the text; LoadRecord
  // reads them back in the same split.
  record = BaseRecord().ToImage();
  text = FormatGraphText(fields_);
}

void Graph::LoadRecord(const SheetObjectImage& record, std::string_view text) {
  sheet_rect_ = SheetObjectRecord::FromImage(record).rect;
  ParseGraphText(text, fields_);
  // Place must follow the parse, because the box's right and bottom are derived from the pane
  // width and height just read, not from the stored rectangle.
  Place();
}

bool Graph::HasGraphData(std::int32_t kind) const {
  int count = 0;
  // A kind counts when the owner returns graph data for it with a count above zero; failing that,
  // it counts when the library has a graph list for its family.
  if (Owner().GetPartGraphData(kind, count) != nullptr && count > 0) return true;
  return FamilyHasGraphList(Owner().PartModelHost().Library(), kind);
}

void Graph::DropGraph() {
  delete graph_window_.data();
  delete dialog_.data();
}

void Graph::Relayout() {
  // Every relayout starts from nothing: both windows are deleted and the shown kind is cleared, so
  // a part with no family leaves the box empty.
  DropGraph();
  shown_kind_ = 0;
  CircuitModel& model = Owner().Model();
  // A missing part or graph index is filled only while pick_part_ holds, with graph 0 of the first
  // part the picker accepts; a picker result below 0 leaves the indexes as they were.
  if ((fields_.part_index < 0 || fields_.graph_index < 0) && pick_part_) {
    const int part = PickGraphPart(model, [this](std::int32_t kind) { return HasGraphData(kind); });
    if (part >= 0) {
      fields_.part_index = part;
      fields_.graph_index = 0;
    }
  }
  // A part index past the parts counts as a part without a family.
  if (fields_.part_index >= 0 && fields_.part_index < model.PartCount) {
    const PartRecord& part = model.Parts[fields_.part_index];
    dialog_ = MakeModelDialog(this, Owner(), part.kind, fields_.part_index);
    if (dialog_) {
      // The dialog starts with no part selected; PartChanged later selects the index itself when
      // the part changes.
      dialog_->Core().SelectPart(-1);
      shown_kind_ = part.kind;
      // The kind and designator number are kept so that PartChanged can find the part again once a
      // rebuild has renumbered the parts.
      shown_number_ = part.DesignatorNumber();
      graph_window_ = new PartsGraphOne(*this, *dialog_);
      graph_window_->SetPartLabel(GetPartLabel());
      graph_window_->SetBackground(Owner().GetBackColor(false));
      // The pane starts at the unscaled stored size, and FollowZoom below rescales it to the
      // current zoom.
      graph_window_->SetPaneSize({fields_.pane_width, fields_.pane_height});
      graph_window_->show();
    }
  }
  // This runs even when no dialog was made, so an empty box is still placed at its stored
  // rectangle.
  FollowZoom();
}

void Graph::Refresh() {
  // An emptied box keeps no dialog, so the stored indexes are all that names
  // the part to show again.
  if (fields_.part_index < 0 || fields_.graph_index < 0) return;
  Relayout();
}

void Graph::ScalePane(int zoom) {
  pane_zoom_ = zoom;
  // A zoom below 1 counts as 1. Both pane sides go through the same scale, and the graph is shown
  // again so that it is computed for the new pane.
  const std::int32_t scale = GraphScale(std::max(zoom, 1));
  graph_window_->SetPaneSize(
      {PanePixels(scale, fields_.pane_width), PanePixels(scale, fields_.pane_height)});
  graph_window_->ShowGraph(fields_.graph_index);
}

void Graph::FollowZoom() {
  if (graph_window_) ScalePane(Owner().ZoomValue());
  Place();
}

void Graph::Place() {
  // Right and bottom always follow from the pane size; the stored rectangle only gives the
  // top-left corner.
  sheet_rect_.right = sheet_rect_.left + fields_.pane_width;
  sheet_rect_.bottom = sheet_rect_.top + fields_.pane_height;
  if (!graph_window_) {
    MoveToSheetRect(true);
    return;
  }
  const QSize pane = graph_window_->PaneSize();
  // A pane with no area still gets a 30 by 30 box, so the box stays visible and can be selected.
  if (pane.isEmpty()) {
    MoveToSheetOrigin(kNoPaneSize, kNoPaneSize, true);
  } else {
    MoveToSheetOrigin(pane.width(), pane.height(), true);
  }
}

void Graph::PartChanged(int part_index) {
  if (!dialog_ || !graph_window_) return;
  // -1 means the parts were rebuilt. If the part is gone, the box forgets both indexes, so a later
  // Refresh returns early instead of bringing the graph back.
  if (part_index == -1) {
    const int found = FindGraphPart(Owner().Model(), shown_kind_, shown_number_);
    if (found < 0) {
      DropGraph();
      shown_kind_ = 0;
      fields_.part_index = fields_.graph_index = -1;
      Place();
    } else {
      fields_.part_index = found;
    }
    update();
    return;
  }
  // A change to any other part leaves this box alone.
  if (part_index != fields_.part_index) return;
  const CircuitModel& model = Owner().Model();
  if (part_index >= model.PartCount || model.Parts[part_index].kind != shown_kind_) {
    // Another kind may have another graph list or family.
    Relayout();
    return;
  }
  dialog_->Core().SelectPart(part_index);
  graph_window_->ShowGraph(fields_.graph_index);
  Place();
}

void Graph::ZoomChanged() { FollowZoom(); }

void Graph::DrawInto(QPainter& painter, GraphPaintType type, bool grey, QPoint origin, int zoom) {
  if (!graph_window_) return;
  // A picture at another zoom gets its own pane; the window's comes back.
  const int shown = pane_zoom_;
  if (zoom != shown) ScalePane(zoom);
  graph_window_->DrawInto(painter, type, grey, origin);
  if (zoom != shown) ScalePane(shown);
}

void Graph::BackgroundChanged() {
  if (graph_window_) graph_window_->SetBackground(Owner().GetBackColor(false));
}

void Graph::changeEvent(QEvent* event) {
  SimpleWin::changeEvent(event);
  // The base class handles the event first; a palette change then passes the owner's current
  // background to the pane.
  if (event->type() == QEvent::PaletteChange) BackgroundChanged();
}

void Graph::Select() {
  selected_ = true;
  // The box shows its white area and frame while it is selected.
  if (graph_window_) graph_window_->hide();
  update();
}

void Graph::Deselect() {
  selected_ = false;
  if (graph_window_) graph_window_->show();
  // Place rather than a plain update, because the shown window needs the box sized to its pane
  // again.
  Place();
}

std::string Graph::GetPartLabel() const {
  if (shown_kind_ == 0) return {};
  // The kind's prefix followed by the number; for example, a prefix P and number 3 give P3.
  return std::string(DesignatorPrefix(shown_kind_, 0)) + std::to_string(shown_number_);
}

void Graph::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // While the box is selected, the base class paints over the white fill; only an unselected box
  // gets the grey outline.
  if (SelectState() != 0) {
    SimpleWin::paintEvent(event);
    return;
  }
  // An empty box shows its outline so that it can be found and moved.
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zb
