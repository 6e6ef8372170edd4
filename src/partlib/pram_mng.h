#pragma once
// A parameter table: a grid drawn from a "PtsPrDef.txt" section in which runs
// of "#" in a cell are edit fields and runs of "&" are computed fields. The
// table parses its template, places the fields, shows values by each
// column's contents code, reads fields within their limits and recomputes
// rows through the dialog it belongs to. The windows of the fields are the
// host's; the drawing is a plan of lines and texts that the window's painter
// executes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_point.h"
#include "common/int_rect.h"
#include "partlib/limits.h"
#include "partlib/param_sections.h"
#include "partlib/pram_geometry.h"

namespace zb {

class ModelDialogPort;

enum class FieldKey { kUp, kDown, kTab };

struct PramField {
  int row = 0;
  int column = 0;
  int start = 0;  // character position in its cell
  int length = 0;
  bool editable = false;  // "#" run; "&" runs are computed
  int place = 0;          // its index among the fields of its cell
  int cell_fields = 0;    // the fields of its cell
  // Bit 0 editable, bits 1 and up the column.
  int Code() const { return (column << 1) | (editable ? 1 : 0); }
};

// What the table needs of its fields' windows. Field texts are CP932.
class PramFieldHost {
 public:
  virtual ~PramFieldHost() = default;
  // The rows the fields' font needs.
  virtual PramGeometry Geometry() const { return {}; }
  // A window for field `field` (also its control id) at `box`.
  virtual void CreateField(int field, const IntRect& box, bool editable) = 0;
  virtual std::string FieldText(int field) const = 0;
  virtual void SetFieldText(int field, std::string_view text) = 0;
  // Whether the user changed the field since the last call; clears the mark.
  virtual bool TakeModified(int field) = 0;
  virtual void FocusField(int field) = 0;
  virtual void InvalidateField(int field) { (void)field; }
};

// The table's drawing: lines (end points included) and texts placed by their
// top-left corner, or centred over `centre_width` pixels from x.
struct PramPaintPlan {
  struct Line {
    int x1, y1, x2, y2;
    bool grey;
  };
  struct Text {
    int x, y;
    std::string text;  // CP932
    int centre_width = 0;
  };
  std::vector<Line> lines;
  std::vector<Text> texts;
  int text_height = PramGeometry{}.field_height;
};

class PramMng {
 public:
  // Parses section `section` of `sections` (-1: an empty table) with its
  // top-left corner at `origin` in the owner's client area and rows of
  // `geometry`. `dialog` is the part-model dialog the table belongs to, or
  // null.
  PramMng(const ParamSections& sections, int section, IntPoint origin, ModelDialogPort* dialog,
          PramGeometry geometry = {});

  // Makes the fields' windows through `host`, which the table keeps.
  void CreateFields(PramFieldHost& host);
  PramPaintPlan PaintPlan() const;
  // Origin x, y, x + width, y + height.
  IntRect GetRect() const;

  void SetSelector(int value) { selector_ = value; }
  // The model's doubles that parameter columns show.
  void SetParamBlock(std::span<double> block) { block_ = block; }
  void ShowValues();

  // The field's number held to its limits.
  double GetFieldValue(int field) const;
  void SetFieldText(std::string_view text, int field);
  // Six significant digits, in the style of the field's row.
  void SetFieldValue(double value, int field);
  int GetParamNumber(int field) const;
  // The first field in field order the user changed (its mark cleared), or -1.
  int TakeModifiedField();
  // Recomputes the computed field of `row` (-1: rows from 0 on, as many as
  // there are computed fields, until one cannot be computed). Only a table
  // of a dialog computes. False when the row (or the walk) stopped early.
  bool RecomputeRow(int row);
  void InvalidateRow(int row);
  int RowOfField(int field) const;
  // The first field of a cell, or -1.
  int FirstFieldOfCell(int row, int column) const;
  // The focus goes to the nearest edit field before (Up) or after (Down,
  // Tab) `field`; without one it stays.
  void MoveFocus(int field, FieldKey key);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const PramField& Field(int field) const { return fields_[field]; }
  IntRect FieldBox(int field) const;
  int ParamBase() const { return param_base_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(widths_.size()); }
  bool HasTitle() const { return !subject_.empty(); }
  bool HasHeading() const { return has_heading_; }
  // A display cell with its field runs turned into blanks.
  const std::string& DisplayText(int row, int column) const;
  int ColumnCode(int column) const;

 private:
  using Group = std::vector<std::string>;  // a column number, then items
  struct Row {
    std::vector<std::string> display;       // display cells, runs blanked
    std::vector<std::vector<Group>> extra;  // extra cells 0, 1, 2 split
    int param_number = 0;
  };

  // Extra cell `cell` of the row: its group that begins with `column`.
  const Group* FindGroup(int row, int cell, int column) const;
  // The text a variant-text field shows, or false when its column gives none.
  bool VariantText(int field, std::string& text) const;
  int StyleKind(int row, int cell, std::size_t from) const;
  int FirstColumnWithCode(int code) const;
  std::vector<std::string> CollectConditions(int row) const;
  int ColumnX(int column) const;
  int GridTop() const;  // y0
  int RowsTop() const;  // the first row's top line

  const ParamSections* sections_;
  ModelDialogPort* dialog_;
  PramFieldHost* host_ = nullptr;
  IntPoint origin_;
  PramGeometry geometry_;
  std::string subject_;
  std::vector<std::string> items_;
  std::vector<int> widths_;
  std::vector<int> codes_;
  bool has_heading_ = false;
  std::vector<Row> rows_;
  std::vector<PramField> fields_;
  int param_base_ = 10000;
  int selector_ = 0;
  std::span<double> block_;
};

}  // namespace zb
