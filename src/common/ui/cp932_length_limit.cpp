#include "common/ui/cp932_length_limit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

#include "platform/cp932.h"

namespace zb {

namespace {

std::size_t StoredSize(const QString& text) {
  return platform::Utf8ToCp932(text.toStdString()).size();
}

class Cp932LengthValidator : public QValidator {
 public:
  Cp932LengthValidator(QLineEdit& edit, std::size_t limit)
      : QValidator(&edit), limit_(limit), held_(StoredSize(edit.text())) {
    // The edit asks before it takes a change, and says so after.
    connect(&edit, &QLineEdit::textChanged, this, [this, &edit](const QString& text) {
      const std::size_t before = held_;
      held_ = StoredSize(text);
      // Only a text set from outside grows past the limit. It was judged
      // before its size was known here, and the edit refuses a change only
      // from a text it took: taken again, silently, it is the edit's own.
      if (held_ > limit_ && held_ > before) {
        const QSignalBlocker quiet(&edit);
        const int cursor = edit.cursorPosition();
        edit.setText(QString());
        edit.setText(text);
        edit.setCursorPosition(cursor);
      }
    });
  }

  State validate(QString& input, int&) const override {
    return StoredSize(input) <= std::max(limit_, held_) ? Acceptable : Invalid;
  }

 private:
  std::size_t limit_;
  std::size_t held_;
};

}  // namespace

void LimitToCp932Bytes(QLineEdit& edit, std::size_t bytes) {
  edit.setValidator(new Cp932LengthValidator(edit, bytes));
}

}  // namespace zb
