// What a command button does: the check that makes it usable and the
// command a release runs. Mark
// buttons toggle their score here; every other action is handed to the
// schematic window with the release, which carries it out once.
#include <QMouseEvent>
#include <filesystem>

#include "courseware/button_command.h"
#include "courseware/ui/input_text.h"
#include "platform/cp932.h"
#include "schematic/edit_controller.h"
#include "schematic/sheet_object_book.h"
#include "schematic/ui/circuit_win_pages.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

bool TInputText::IsMarkButton() const {
  return kind_ == kKindCommandButton &&
         platform::AsciiUpperCp932Copy(std::string_view(button_.command).substr(0, 4)) == "MARK";
}

int TInputText::DisplayNumber() const {
  return kind_ == kKindCommandButton ? CaptionClass(button_.caption) : 0;
}

void TInputText::CheckCommandTarget() {
  if (kind_ != kKindCommandButton) return;
  const PageCommandHost& pages = Owner().Editing().PageCommands();
  CommandCheckContext context;
  // An Open button's document may also stand in the program folder.
  const bool open = DecodeButtonCommand(button_.command).action == kActionOpen;
  context.file_exists = [&pages, open](std::string_view stored) {
    std::error_code ec;
    return std::filesystem::is_regular_file(
        open ? OpenDocumentPath(pages, stored) : UserFolderPath(pages, stored), ec);
  };
  context.history_count = pages.PageHistoryCount();
  const bool display = (button_.bits & kButtonDisplayBit) != 0;
  command_usable_ = !display && zb::CheckCommandTarget(button_.command, context);
  target_missing_ = !display && NamesMissingFile(button_.command, context);
}

void TInputText::RunCommand() {
  if (kind_ != kKindCommandButton || !isVisible() || (button_.bits & kButtonDisplayBit) ||
      button_.command.empty()) {
    return;
  }
  const ButtonAction decoded = DecodeButtonCommand(button_.command);
  if (decoded.action == kActionMark) {
    ToggleMark();
    return;
  }
  action_ = decoded.action;
  action_target_ = decoded.target;
  if (action_ == kActionNone) return;
  // The release goes on with the action; the schematic window takes the
  // action only from this release.
  const QPointF centre(width() / 2.0, height() / 2.0);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  action_pending_ = true;
  HandOn(&release);
  action_pending_ = false;
}

bool TInputText::TakePendingAction() {
  const bool pending = action_pending_;
  action_pending_ = false;
  return pending;
}

void TInputText::ToggleMark() {
  SheetObjectBook& book = Owner().Book();
  if (action_ != kActionMarked) {
    action_ = kActionMarked;
    book.LinkAnswerObject(*this);
    if (context_.mark_score) button_.caption = context_.mark_score(button_.command);
  } else {
    ResetMark();
    if (const int slot = book.LinkSlotOf(this); slot >= 0) book.ClearLinkSlots(slot, true);
  }
  update();
}

void TInputText::ResetMark() {
  if (kind_ != kKindCommandButton) return;
  button_.caption = std::string(kMarkedCaption);
  action_ = kActionMark;
  Owner().Book().ClearLinkedAnswers(*this);
}

}  // namespace zb
