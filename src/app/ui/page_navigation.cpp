/*
 * Builds the callbacks that the courseware page buttons call. Each one captures the application,
 * and some also capture the context object, by reference, so both must outlive the returned
 * Navigation. Paths cross this boundary in stored form and are turned back into native paths
 * against the user folder. An open checks that the file exists before it calls the application's
 * own open, and End is queued on the event loop rather than run at once.
 */
#include "app/ui/page_navigation.h"

#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "app/command_ids.h"
#include "app/zolvery_app.h"
#include "common/relative_path.h"
#include "model/circuit_file_messages.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace zb {

CircuitWinPages::Navigation PageNavigation(TZolveryApp& app, QObject& context) {
  CircuitWinPages::Navigation pages;
  pages.user_folder = [&app] { return app.Folders().user; };
  pages.stored_user_folder = [&app] {
    return platform::NativeToStored(app.Folders().user.string());
  };
  pages.current_file = [&app] {
    return platform::NativeToStored((app.circuit_folder / app.current_file_name).string());
  };
  pages.open_page = [&app, &context](std::string_view stored) {
    std::string path(stored);
    MakeAbsolutePath(path, platform::NativeToStored(app.Folders().user.string()));
    // A name without a folder stands in the user folder, where the button
    // looked for it.
    const std::filesystem::path page = app.Folders().user / platform::StoredToNative(path);
    // A missing page is named before the open's save question could ask
    // about the page in use.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
      // The message shows the absolute, normalised path, so any `..` steps in the button's name
      // are folded away.
      const std::filesystem::path shown = std::filesystem::absolute(page, ec).lexically_normal();
      platform::MessageBox(qobject_cast<QWidget*>(&context),
                           std::string(reader_text::kFileNamePrefix) + shown.string() +
                               std::string(reader_text::kCannotOpen),
                           reader_text::kCaption, platform::kMbOk);
      // False tells the button that nothing was opened.
      return false;
    }
    return app.OpenFileByName(page);
  };
  pages.push_page = [&app](std::string_view page) { app.PageHistory().Push(page); };
  pages.pop_page = [&app](std::string& page) {
    page = app.PageHistory().Pop();
    // An empty name from Pop is taken as an empty history, so the caller gets false.
    return !page.empty();
  };
  pages.history_count = [&app] { return static_cast<int>(app.PageHistory().Count()); };
  pages.restore_held_circuit = [&app] {
    const TZolveryApp::ModelEditsQuestion edits(app);
    // The held circuit comes back only when the edits question lets the step go on.
    if (edits.MayGo()) app.RestoreHeldCircuit();
  };
  pages.end_program = [&app, &context] {
    // The exit runs the same command as the menu's Exit. Because the timer's context is `context`,
    // the queued exit is dropped if that object is destroyed first.
    QTimer::singleShot(0, &context, [&app] { app.EvCommand(kCmExit); });
  };
  return pages;
}

}  // namespace zb
