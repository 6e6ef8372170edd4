#pragma once
// The graph box (kind 411): shows one characteristic graph of a part of the
// circuit in a pane scaled with the zoom. It computes nothing itself: the
// part's model dialog, made hidden, holds the model and test circuits, and
// a one-pane graph window inside the box draws the chosen graph. It picks
// the first part with graph data when it has none, and empties when its
// part is deleted.
#include <QPointer>
#include <memory>
#include <string>

#include "courseware/sheet_object_texts.h"
#include "courseware/ui/parts_graph_one.h"
#include "courseware/ui/simple_win.h"
#include "partlib/graph_pane.h"
#include "partlib/ui/parts_setup_pro_dlg.h"

namespace zb {

class Graph : public SimpleWin {
  Q_OBJECT

 public:
  Graph(InstrumentOwner& owner, CoursewareContext& context, IntPoint position);
  ~Graph() override;

  void SaveRecord(SheetObjectImage& record, std::string& text) override;
  void LoadRecord(const SheetObjectImage& record, std::string_view text) override;
  void Relayout() override;
  void Refresh() override;
  void RefreshGraph(int part_index) override { PartChanged(part_index); }
  void ZoomChanged() override;
  void EndEdit() override { Deselect(); }
  void Select() override;
  void Deselect() override;
  void PlaceWindow() override { Place(); }

  // After a netlist rebuild (-1) or a change of one part.
  void PartChanged(int part_index);
  // Draws the pane into another picture at `origin` (print, clipboard, the
  // sheet behind a transparent button) at that picture's `zoom`; the screen
  // pane keeps the window's.
  void DrawInto(QPainter& painter, GraphPaintType type, bool grey, QPoint origin, int zoom);
  // The sheet's background changed: the pane takes it.
  void BackgroundChanged();
  // The shown part's designator, empty when none.
  std::string GetPartLabel() const;
  const GraphFields& Fields() const { return fields_; }
  bool HasPart() const { return shown_kind_ != 0; }
  PartsGraphOne* GraphWindow() const { return graph_window_; }
  PartsSetupProDlg* ModelDialog() const { return dialog_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The sheet's colour reaches the drawing area's children as a palette.
  void changeEvent(QEvent* event) override;

 private:
  void Place();
  void DropGraph();
  // The pane at the graph scale of the owner's zoom, the box placed over
  // it, the graph computed again.
  void FollowZoom();
  // The pane's plot at the graph scale of `zoom`, the graph computed again.
  void ScalePane(int zoom);
  bool HasGraphData(std::int32_t kind) const;

  GraphFields fields_;
  bool pick_part_ = true;
  // The shown part, found again by kind and designator after a rebuild.
  std::int32_t shown_kind_ = 0;
  int shown_number_ = 0;
  QPointer<PartsSetupProDlg> dialog_;
  QPointer<PartsGraphOne> graph_window_;
  int pane_zoom_ = 0;  // the zoom the pane was computed at
};

}  // namespace zb
