#pragma once
// The edit field of a parameter table: a frameless line edit with its text
// to the right. Tab, Up and Down go to the table's window with the field's
// id, so the table moves the focus; every other key is the edit's.
#include <QLineEdit>
#include <functional>

#include "partlib/pram_mng.h"

namespace zb {

class PraEdit : public QLineEdit {
  Q_OBJECT

 public:
  using KeyForward = std::function<void(int id, FieldKey key)>;

  PraEdit(QWidget* parent, int id, const QString& text, int x, int y, int width, int height,
          KeyForward forward);

  int Id() const { return id_; }

 protected:
  bool event(QEvent* event) override;

 private:
  int id_;
  KeyForward forward_;
};

}  // namespace zb
