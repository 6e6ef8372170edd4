// The netlist export of the File menu: the two tables, the file dialog, the
// written file and the editor.
#include <system_error>

#include "common/standard_messages.h"
#include "model/netlist_export.h"
#include "platform/atomic_file.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

namespace {

std::string NetlistWrittenText(const std::filesystem::path& file) {
  return "ネットリストを " + file.string() + " に書き込みました。";
}

constexpr std::string_view kNetlistCaption = "ﾈｯﾄﾘｽﾄ ﾌｧｲﾙ";

}  // namespace

void TCircuitWin::SaveNetlist() {
  namespace fs = std::filesystem;
  NetExportTables tables;
  // A missing or unreadable table is reported by its name, and the export stops before any dialog.
  if (const std::optional<std::string> missing =
          ReadNetExportTables(export_.document_folder, symbol_folder_, tables)) {
    ShowFileReadError(OwnerWindow(), *missing);
    return;
  }
  const NetlistExportNames names =
      ExportNamesFromCaption(export_.caption ? export_.caption() : std::string());
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = "ﾈｯﾄﾘｽﾄ ﾌｧｲﾙ (*.net)|*.net|";
  request.initial_name = names.proposed_file;
  request.folder = export_.circuit_folder ? export_.circuit_folder() : fs::path();
  std::error_code ec;
  // An absent folder is created so the chooser can open in it. Errors go into ec and are not
  // reported.
  if (!request.folder.empty() && !fs::is_directory(request.folder, ec)) {
    fs::create_directories(request.folder, ec);
  }
  const std::optional<fs::path> chosen = platform::ChooseFile(OwnerWindow(), request);
  // Cancelling the chooser writes nothing.
  if (!chosen) return;
  const std::string text = NetlistExportText(*model_, tables, names.circuit_name);
  // The file is written atomically. On failure, the chosen path is reported through the read-error
  // message, and no status is shown.
  if (!platform::WriteFileAtomically(
          *chosen, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
    ShowFileReadError(OwnerWindow(), chosen->string());
    return;
  }
  // The file is written whether or not an editor shows it: say where.
  const std::string written = NetlistWrittenText(*chosen);
  if (status_sink_) status_sink_(QString::fromStdString(written));
  // The message box appears only when there is no editor callback or the callback returns false.
  if (!export_.open_text_file || !export_.open_text_file(*chosen)) {
    platform::MessageBox(OwnerWindow(), written, kNetlistCaption,
                         platform::kMbOk | platform::kMbIconAsterisk);
  }
}

}  // namespace zb
