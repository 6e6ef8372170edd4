#pragma once
// The field windows of a parameter table on a Qt widget: a PraEdit for each
// edit field, a right-aligned label on the button-face colour for each
// computed field, all in the table font.
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "partlib/pram_mng.h"
#include "partlib/ui/pra_edit.h"

namespace zb {

// The table font: a Gothic face 13 pixels high, fixed pitch so that a
// half-width character takes the 7 pixels the table's layout counts.
QFont PramTableFont();

class QtPramFields : public PramFieldHost {
 public:
  QtPramFields(QWidget* parent, PraEdit::KeyForward forward)
      : parent_(parent), forward_(std::move(forward)) {}

  PramGeometry Geometry() const override;
  void CreateField(int field, const IntRect& box, bool editable) override;
  std::string FieldText(int field) const override;
  void SetFieldText(int field, std::string_view text) override;
  bool TakeModified(int field) override;
  void FocusField(int field) override;
  void InvalidateField(int field) override;

  QWidget* FieldWidget(int field) const;
  // The field windows go (the table is replaced).
  void Clear();

 private:
  QWidget* parent_;
  PraEdit::KeyForward forward_;
  std::vector<QPointer<QWidget>> widgets_;
};

}  // namespace zb
