// The commands of a courseware page's buttons: page links with the page's
// own data file, the page history, the instruments a page offers, outside
// documents and web links after a question, the held circuit and the end of
// the program.
#include <fstream>
#include <iterator>
#include <string>

#include "common/relative_path.h"
#include "model/function_code_word.h"
#include "model/limits.h"
#include "platform/cp932.h"
#include "platform/open_document.h"
#include "platform/paths.h"
#include "schematic/edit_controller.h"

namespace zb {

namespace {

// Stands in for a page name that is empty or made only of dots, so PageDataPath gives "_page.dat".
inline constexpr std::string_view kDefaultPageName = "_page.zvm";
// Indexed by `kind - kButtonScope`, so kButtonScope, kButtonAnalyzer and kButtonTester must be
// consecutive and in this order.
inline constexpr int kInstrumentCommands[] = {kCmOscilloscope, kCmAnalyzer, kCmTester};

inline constexpr std::string_view kDocumentCaption = "文書を開く";
inline constexpr std::string_view kDocumentAskText = "次の文書を開きます。よろしいですか？\n";
inline constexpr std::string_view kDocumentProgramText =
    "プログラムは起動できません。\n開くことができるのは文書と http, https のリンクだけです。\n";
inline constexpr std::string_view kDocumentLinkText =
    "このリンクは開けません。\n開くことができるのは http, https のリンクだけです。\n";
inline constexpr std::string_view kDocumentMissingText = "文書が見つかりません。\n";
inline constexpr std::string_view kDocumentFailedText = "文書を開けませんでした。\n";
inline constexpr std::string_view kPageDataCaption = "ページ情報";
inline constexpr std::string_view kPageDataWriteText = "ページのデータを書き込めませんでした。\n";

// The file name alone: everything up to the last separator of either kind
// goes, and a name of dots only names nothing.
std::string BareName(std::string_view stored) {
  const std::size_t cut = stored.find_last_of("\\/");
  std::string name(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
  if (name.find_first_not_of('.') == std::string::npos) name.clear();
  return name;
}

std::string ReplaceExtension(std::string name, std::string_view extension) {
  const std::size_t dot = name.find_last_of('.');
  // A dot at position 0 is not taken as an extension. So "lesson.zvm" becomes "lesson.dat", while
  // ".rc" becomes ".rc.dat".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + std::string(extension);
}

bool PageMemory(const EditHost& host, const PageCommandHost& pages) {
  // Page memory needs both a guide-kind file and the page-memory bit in the function code word.
  return pages.FileKindWord() == kFileKindGuide && (host.FunctionCodeWord() & kFunctionPageMemory);
}

}  // namespace

std::string UserFolderPath(const PageCommandHost& pages, std::string_view stored) {
  std::string path(stored);
  MakeAbsolutePath(path, pages.StoredUserFolder());
  path = platform::StoredToNative(path);
  // A path that is still relative after conversion is placed under the user folder.
  if (!path.empty() && path.front() != '/') path = (pages.UserFolder() / path).string();
  return path;
}

std::string OpenDocumentPath(const PageCommandHost& pages, std::string_view stored) {
  std::string path = UserFolderPath(pages, stored);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  std::string relative(stored);
  MakeAbsolutePath(relative, pages.StoredUserFolder());
  relative = platform::StoredToNative(relative);
  const std::filesystem::path program = pages.ProgramFolder();
  // The program folder is tried only for a relative name. When neither location has the file, the
  // user-folder path is returned so the message names it.
  if (relative.empty() || relative.front() == '/' || program.empty()) return path;
  const std::filesystem::path fallback = program / relative;
  return std::filesystem::exists(fallback, ec) ? fallback.string() : path;
}

std::filesystem::path EditController::PageDataPath(std::string_view page_file) const {
  // Only the file name is kept. For example, "dir\\lesson.zvm" gives "lesson.dat" inside the user
  // folder.
  std::string name = BareName(page_file);
  if (name.empty()) name = std::string(kDefaultPageName);
  name = ReplaceExtension(name, ".dat");
  return pages_->UserFolder() / std::filesystem::path(platform::Cp932ToUtf8(name));
}

void EditController::RunButtonCommand(const ButtonCommand& command) {
  // The first switch picks out the commands that leave the page or open something from the page.
  // Unknown kinds do nothing.
  switch (command.kind) {
    case kButtonLink:
    case kButtonOpenDocument:
      // The button's own commands: the page stays, so nothing of it is kept.
      AskAndOpenDocument(command.target, command.kind);
      return;
    case kButtonEnd:
      pages_->EndProgram();
      return;
    case kButtonOpenPage:
    case kButtonBack:
    case kButtonScope:
    case kButtonAnalyzer:
    case kButtonTester:
    case kButtonDocument:
    case kButtonRestore:
      break;
    default:
      return;
  }
  // A guide page with page memory is kept before anything else happens;
  // nothing is left before its data is on disk.
  if (PageMemory(host_, *pages_) && !SavePageData(pages_->CurrentFilePath())) return;
  switch (command.kind) {
    case kButtonOpenPage:
      OpenPageButton(command);
      break;
    case kButtonBack:
      BackButton();
      break;
    case kButtonScope:
    case kButtonAnalyzer:
    case kButtonTester: {
      const int cmd = kInstrumentCommands[command.kind - kButtonScope];
      // A withheld instrument's button does nothing. Otherwise the button is marked shown before
      // its command runs.
      if (pages_->InstrumentButton(cmd) == kInstrumentButtonWithheld) break;
      pages_->SetInstrumentButton(cmd, kInstrumentButtonShown);
      pages_->RunCommand(cmd);
      break;
    }
    case kButtonDocument:
      DocumentButton(command);
      break;
    case kButtonRestore:
      pages_->RestoreHeldCircuit();
      break;
    default:
      break;
  }
}

bool EditController::SavePageData(std::string_view page_file) {
  const std::vector<std::uint8_t> block = pages_->SerializeSheet();
  const std::filesystem::path path = PageDataPath(page_file);
  bool written = false;
  {
    // The file is truncated, so a shorter block leaves no tail of an older one behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size()));
    out.close();
    // The stream is checked only after close, so a failure while flushing also counts as not
    // written.
    written = !out.fail();
  }
  if (!written) {
    model_.host().ShowMessage(std::string(kPageDataWriteText) + path.string(), kPageDataCaption);
    return false;
  }
  // The page is marked unmodified only once its data is on disk.
  pages_->ClearModified();
  return true;
}

void EditController::LoadPageData(std::string_view page_file) {
  std::ifstream in(PageDataPath(page_file), std::ios::binary);
  // A missing or empty data file leaves the page as it was opened.
  if (!in) return;
  const std::vector<std::uint8_t> block{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (block.empty()) return;
  // The block is checked whole before anything changes; a refused one has
  // said why.
  if (pages_->PasteSheet(block)) selection_->InvalidateAfterChange();
}

void EditController::OpenPageButton(const ButtonCommand& command) {
  // The path of the page being left is captured before OpenPage replaces the current file.
  const std::string left = pages_->CurrentFilePath();
  if (!pages_->OpenPage(command.target)) return;
  if (!command.push_history) return;
  std::string relative = left;
  // History holds paths relative to the user folder, and BackButton makes them absolute again.
  MakeRelativePath(relative, pages_->StoredUserFolder());
  pages_->PushPage(relative);
  // Checked after the open, so it is the new page's kind that decides. Its data is loaded only
  // when history was pushed.
  if (PageMemory(host_, *pages_)) LoadPageData(command.target);
}

void EditController::BackButton() {
  std::string page;
  if (!pages_->PopPage(page)) return;
  std::string absolute = page;
  MakeAbsolutePath(absolute, pages_->StoredUserFolder());
  // If the page cannot be reopened, its entry goes back onto the history, so nothing is lost.
  if (!pages_->OpenPage(absolute)) pages_->PushPage(page);
}

void EditController::DocumentButton(const ButtonCommand& command) {
  if (!AskAndOpenDocument(command.target, command.kind)) return;
  // These steps run only after the document has actually opened. The window then hides and polls
  // on a timer.
  host_.PauseInstruments();
  KillEffectTimers();
  host_.StartTimer(kTimerOutsideDocument, kOutsideDocumentPollMilliseconds);
  host_.ShowFrame(false);
}

bool EditController::AskAndOpenDocument(std::string_view stored, int kind) {
  // Links stay as written; a file named relative to the user folder is
  // looked up there (an Open button's also in the program folder).
  const bool link = kind == kButtonLink;
  const std::string utf8 = platform::Cp932ToUtf8(stored);
  // A link, or any text with a link scheme, is used as written. Otherwise an Open button also
  // searches the program folder, and other kinds search only the user folder.
  const std::string target = link || platform::HasLinkScheme(utf8) ? utf8
                             : kind == kButtonOpenDocument ? OpenDocumentPath(*pages_, stored)
                                                           : UserFolderPath(*pages_, stored);
  auto tell = [&](std::string_view text) {
    model_.host().ShowMessage(std::string(text) + target, kDocumentCaption,
                              platform::kMbOk | platform::kMbIconExclamation);
  };
  // A link button names a web page, never a file.
  const platform::OpenDocumentResult check = link && !platform::HasLinkScheme(target)
                                                 ? platform::OpenDocumentResult::kRefusedLink
                                                 : platform::CheckDocument(target);
  switch (check) {
    case platform::OpenDocumentResult::kRefusedProgram:
      tell(kDocumentProgramText);
      return false;
    case platform::OpenDocumentResult::kRefusedLink:
      tell(kDocumentLinkText);
      return false;
    case platform::OpenDocumentResult::kNotFound:
      tell(kDocumentMissingText);
      return false;
    default:
      break;
  }
  // The user must answer yes before anything opens. Any other answer returns false with no
  // message.
  if (model_.host().ShowMessage(std::string(kDocumentAskText) + target, kDocumentCaption,
                                platform::kMbYesNo | platform::kMbIconQuestion) !=
      platform::kIdYes) {
    return false;
  }
  if (platform::OpenDocument(target) != platform::OpenDocumentResult::kOpened) {
    tell(kDocumentFailedText);
    return false;
  }
  return true;
}

}  // namespace zb
