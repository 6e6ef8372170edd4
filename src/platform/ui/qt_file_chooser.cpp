/*
 * Backs ChooseFile with a modal QFileDialog. RunQtDialog turns each FileChooserRequest field into
 * a dialog setting and turns the request's filter string, split by SplitFileFilter, into Qt name
 * filters that list every pattern in its given, lower and upper case. The chosen path is returned,
 * or nullopt when the dialog is cancelled.
 */
#include "platform/ui/qt_file_chooser.h"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include "platform/file_chooser.h"

namespace zb::platform {

namespace {

// Qt matches patterns by case on Linux: "*.zvm" also as "*.ZVM", so that
// files named on other systems show.
QString BothCases(const std::string& patterns) {
  QStringList out;
  // Patterns are separated by ';' with empty ones dropped: "*.Wav" gives "*.Wav *.wav *.WAV".
  for (const QString& p : QString::fromStdString(patterns).split(';', Qt::SkipEmptyParts)) {
    out << p << p.toLower() << p.toUpper();
  }
  out.removeDuplicates();
  return out.join(' ');
}

// "desc|*.wav|" becomes Qt's "desc (*.wav *.WAV)"; the description keeps its
// own pattern text when it already names it.
QStringList QtFilters(const std::string& filter) {
  QStringList out;
  for (const auto& [description, pattern] : SplitFileFilter(filter)) {
    const QString d = QString::fromStdString(description);
    const QString p = BothCases(pattern);
    // Text from the first '(' on is replaced by the case-widened list: "Sound (*.wav)" with
    // pattern "*.wav" becomes "Sound (*.wav *.WAV)".
    out << (d.contains('(') ? d.left(d.indexOf('(')).trimmed() + " (" + p + ")"
                            : d + " (" + p + ")");
  }
  return out;
}

std::optional<std::filesystem::path> RunQtDialog(const void* owner,
                                                 const FileChooserRequest& request) {
  // A null owner gives a dialog without a parent.
  auto* parent = static_cast<QWidget*>(const_cast<void*>(owner));
  QFileDialog dialog(parent, QString::fromStdString(request.caption));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // must_exist matters only when opening; a save always accepts any name.
  dialog.setFileMode(request.save         ? QFileDialog::AnyFile
                     : request.must_exist ? QFileDialog::ExistingFile
                                          : QFileDialog::AnyFile);
  if (!request.ask_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDirectory(QString::fromStdString(request.folder.string()));
  const QString initial = QString::fromStdString(request.initial_name);
  // An initial name holding '*' is a pattern rather than a file, so it is not preselected.
  if (!initial.isEmpty() && !initial.contains('*')) dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // toStdString gives the chosen path as UTF-8.
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace

void InstallQtFileChooser() { SetFileChooserHandler(RunQtDialog); }

}  // namespace zb::platform
