#include "courseware/ui/graph.h"

#include <QPainter>

#include "courseware/graph_part.h"
#include "courseware/sheet_geometry.h"
#include "model/part_kind.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

namespace {
// "特性ｸﾞﾗﾌ": the pane's caption.
constexpr char kPaneCaption[] =
    "\xe7\x89\xb9\xe6\x80\xa7\xef\xbd\xb8\xef\xbe\x9e\xef\xbe\x97\xef\xbe\x8c";
}  // namespace

Graph::Graph(TCircuitWin& owner, CoursewareContext& context, IntPoint position)
    : SimpleWin(owner, context, kKindGraph, position) {
  setCursor(Qt::ArrowCursor);
  owner.RegisterObjectWindow(*this);
}

void Graph::SaveRecord(SheetObjectImage& record, std::string& text) {
  record = BaseRecord().ToImage();
  text = FormatGraphText(fields_);
}

void Graph::LoadRecord(const SheetObjectImage& record, std::string_view text) {
  sheet_rect_ = SheetObjectRecord::FromImage(record).rect;
  ParseGraphText(text, fields_);
  Place();
}

void Graph::Relayout() {
  shown_kind_ = 0;
  CircuitModel& model = Owner().Model();
  if ((fields_.part_index < 0 || fields_.graph_index < 0) && pick_part_) {
    const int part = PickGraphPart(model, [this](std::int32_t kind) {
      int count = 0;
      return Owner().GetPartGraphData(kind, count) != nullptr && count > 0;
    });
    if (part >= 0) {
      fields_.part_index = part;
      fields_.graph_index = 0;
    }
  }
  // A part index past the parts counts as a part without a family.
  if (fields_.part_index >= 0 && fields_.part_index < model.PartCount &&
      !GraphFamilyOf(model.Parts[fields_.part_index].kind).empty()) {
    shown_kind_ = model.Parts[fields_.part_index].kind;
    shown_number_ = model.Parts[fields_.part_index].DesignatorNumber();
  }
  Place();
}

void Graph::Place() {
  sheet_rect_.right = sheet_rect_.left + fields_.pane_width;
  sheet_rect_.bottom = sheet_rect_.top + fields_.pane_height;
  if (shown_kind_ == 0) {
    MoveToSheetRect(true);
    return;
  }
  const std::int32_t scale = GraphScale(std::max(Owner().ZoomValue(), 1));
  MoveToSheetOrigin(PanePixels(scale, fields_.pane_width), PanePixels(scale, fields_.pane_height),
                    true);
}

void Graph::PartChanged(int part_index) {
  if (shown_kind_ == 0) return;
  if (part_index == -1) {
    const int found = FindGraphPart(Owner().Model(), shown_kind_, shown_number_);
    if (found < 0) {
      shown_kind_ = 0;
      fields_.part_index = fields_.graph_index = -1;
    } else {
      fields_.part_index = found;
    }
  }
  update();
}

void Graph::ZoomChanged() { Place(); }

void Graph::Deselect() {
  selected_ = false;
  Place();
}

std::string Graph::GetPartLabel() const {
  if (shown_kind_ == 0) return {};
  return std::string(DesignatorPrefix(shown_kind_, 0)) + std::to_string(shown_number_);
}

void Graph::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (SelectState() != 0) {
    SimpleWin::paintEvent(event);
    return;
  }
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (shown_kind_ == 0) return;
  QFont font = painter.font();
  font.setPixelSize(std::max(6, height() / 10));
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromUtf8(kPaneCaption) + " " + QString::fromStdString(GetPartLabel()));
}

}  // namespace zb
