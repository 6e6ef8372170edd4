/*
 * Shows MessageBox requests as a modal QMessageBox. The flags are masked into a button set
 * (ButtonsFor) and an icon (IconFor); each Qt button is paired with the id the caller expects, and
 * the pairs are used both to mark the default button and to turn the button pressed back into an
 * id.
 */
#include "platform/ui/qt_message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/message_box.h"

namespace zb::platform {
namespace {

struct ButtonChoice {
  QMessageBox::StandardButton qt;
  int id;
};

std::vector<ButtonChoice> ButtonsFor(unsigned flags) {
  using B = QMessageBox;
  // Any button code not listed, zero included, gives a lone OK.
  switch (flags & kMbButtonMask) {
    case kMbOkCancel:
      return {{B::Ok, kIdOk}, {B::Cancel, kIdCancel}};
    case kMbAbortRetryIgnore:
      return {{B::Abort, kIdAbort}, {B::Retry, kIdRetry}, {B::Ignore, kIdIgnore}};
    case kMbYesNoCancel:
      return {{B::Yes, kIdYes}, {B::No, kIdNo}, {B::Cancel, kIdCancel}};
    case kMbYesNo:
      return {{B::Yes, kIdYes}, {B::No, kIdNo}};
    case kMbRetryCancel:
      return {{B::Retry, kIdRetry}, {B::Cancel, kIdCancel}};
    default:
      return {{B::Ok, kIdOk}};
  }
}

QMessageBox::Icon IconFor(unsigned flags) {
  // An icon code not listed shows no icon.
  switch (flags & kMbIconMask) {
    case kMbIconHand:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconExclamation:
      return QMessageBox::Warning;
    case kMbIconAsterisk:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int ShowQtMessageBox(const void* owner, std::string_view text, std::string_view caption,
                     unsigned flags) {
  auto* parent = static_cast<QWidget*>(const_cast<void*>(owner));
  // Caption and text are taken as UTF-8.
  QMessageBox box(IconFor(flags), QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                  QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::NoButton,
                  parent);
  const auto choices = ButtonsFor(flags);
  QMessageBox::StandardButtons buttons;
  // Qt lays the buttons out by its own platform order, not the order of this list.
  for (const auto& choice : choices) buttons |= choice.qt;
  box.setStandardButtons(buttons);
  // A default id that names none of the buttons leaves Qt's own default in place.
  const int default_id = DefaultButton(flags);
  for (const auto& choice : choices) {
    if (choice.id == default_id) box.setDefaultButton(choice.qt);
  }
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& choice : choices) {
    if (choice.qt == pressed) return choice.id;
  }
  // Closed by Escape or the close box: Cancel where there is one, else the default.
  for (const auto& choice : choices) {
    if (choice.id == kIdCancel) return kIdCancel;
  }
  // Example: Yes/No with No as the default has no Cancel, so a close that matches no button
  // returns kIdNo.
  return default_id;
}

}  // namespace

void InstallQtMessageBoxHandler() { SetMessageBoxHandler(ShowQtMessageBox); }

}  // namespace zb::platform
