#pragma once
// The graph box (kind 411): shows one characteristic graph of a part of the
// circuit in a pane scaled with the zoom. It picks the first part with graph
// data when it has none, and empties when its part is deleted.
#include <string>

#include "courseware/sheet_object_texts.h"
#include "courseware/ui/simple_win.h"

namespace zb {

class Graph : public SimpleWin {
  Q_OBJECT

 public:
  Graph(TCircuitWin& owner, CoursewareContext& context, IntPoint position);

  void SaveRecord(SheetObjectImage& record, std::string& text) override;
  void LoadRecord(const SheetObjectImage& record, std::string_view text) override;
  void Relayout() override;
  void RefreshGraph(int part_index) override { PartChanged(part_index); }
  void ZoomChanged() override;
  void EndEdit() override { Deselect(); }
  void Deselect() override;

  // After a netlist rebuild (-1) or a change of one part.
  void PartChanged(int part_index);
  // The shown part's designator, empty when none.
  std::string GetPartLabel() const;
  const GraphFields& Fields() const { return fields_; }
  bool HasPart() const { return shown_kind_ != 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Place();

  GraphFields fields_;
  bool pick_part_ = true;
  // The shown part, found again by kind and designator after a rebuild.
  std::int32_t shown_kind_ = 0;
  int shown_number_ = 0;
};

}  // namespace zb
