/*
 * Backs the PrinterSetup port with a QPrinter that is made only when printing first needs it. The
 * constructor fills each dialog hook with a real Qt dialog, and SetDialogs swaps in only the hooks
 * a caller supplies. Connect has to run before PrintFrom or RunPreview; until then both return
 * without doing anything. Ready makes the printer on first use. RenewIfDefaultChanged makes it
 * again when the default printer's name differs or the printer went invalid, and carries the page
 * orientation across.
 */
#include "app/ui/qt_printer.h"

#include <QAbstractPrintDialog>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "app/ui/apx_print_out.h"
#include "app/ui/preview_window.h"
#include "app/zolvery_app.h"
#include "platform/folders.h"

namespace zb {

QtPrinter::QtPrinter() {
  dialogs_.print = [](QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    // One page only: no page range to offer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // exec blocks until the user closes the dialog. A cancel makes PrintFrom return false before
    // any page is drawn.
    return dialog.exec() == QDialog::Accepted;
  };
  dialogs_.setup = [](QPrinter& printer, QWidget* owner) {
    QPageSetupDialog dialog(&printer, owner);
    dialog.exec();
  };
  dialogs_.default_printer = [] { return QPrinterInfo::defaultPrinterName(); };
  dialogs_.run_preview = [](PreviewWindow& preview) { preview.exec(); };
}

QtPrinter::~QtPrinter() = default;

void QtPrinter::Connect(TZolveryApp* app, PrintableCircuit* circuit, QWidget* main_window) {
  app_ = app;
  circuit_ = circuit;
  main_window_ = main_window;
}

void QtPrinter::SetDialogs(Dialogs dialogs) {
  // A hook left empty in the argument keeps the current one, so a test can replace only the print
  // dialog.
  if (dialogs.print) dialogs_.print = std::move(dialogs.print);
  if (dialogs.setup) dialogs_.setup = std::move(dialogs.setup);
  if (dialogs.default_printer) dialogs_.default_printer = std::move(dialogs.default_printer);
  if (dialogs.run_preview) dialogs_.run_preview = std::move(dialogs.run_preview);
}

void QtPrinter::Make() {
  // made_for_ remembers which default printer this object was made for; RenewIfDefaultChanged
  // compares the current default against it.
  made_for_ = dialogs_.default_printer();
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // An empty name means there is no default printer, so the output becomes a PDF file whose name
  // PrintFrom sets.
  if (made_for_.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_->setPrinterName(made_for_);
  }
  // A new QPrinter starts with its own orientation, so the remembered one is applied here.
  SetOrientation(orientation_);
}

bool QtPrinter::Ready() {
  if (!printer_) Make();
  return printer_->isValid();
}

int QtPrinter::Orientation() const {
  if (!printer_) return orientation_;
  // Orientation codes are 2 for landscape and 1 for portrait; before the printer exists the
  // remembered value answers.
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void QtPrinter::SetOrientation(int orientation) {
  // Any value other than 2 becomes portrait: 0 or 3 both give 1.
  orientation_ = orientation == 2 ? 2 : 1;
  if (!printer_) return;
  printer_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinter::RenewIfDefaultChanged() {
  if (!printer_) return;
  if (dialogs_.default_printer() == made_for_ && printer_->isValid()) return;
  // A new default printer: a new printer object takes it, keeping the page
  // orientation the user chose.
  orientation_ = Orientation();
  Make();
}

bool QtPrinter::PrintFrom(QWidget* owner, const std::string& job_title) {
  if (!app_ || !circuit_ || !Ready()) return false;
  if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
    // Qt's PDF output needs a file: in the user's documents folder, named
    // after the job. Qt's dialog refuses a file in a folder that is not
    // there, so the folder is made first.
    QString name = QString::fromStdString(job_title);
    // A title of "amp.ZVM" becomes "amp", and the file is named "amp.pdf".
    if (name.endsWith(".zvm", Qt::CaseInsensitive)) name.chop(4);
    if (name.isEmpty() || name.startsWith('-')) name = "zolvemberanth";
    const std::filesystem::path& documents = app_->Folders().personal;
    // If the personal folder is not set or cannot be created, the home folder takes the file.
    const QString folder = !documents.empty() && platform::CreateFolderTree(documents)
                               ? QString::fromStdString(documents.string())
                               : QDir::homePath();
    printer_->setOutputFileName(QDir(folder).filePath(name + ".pdf"));
  }
  if (!dialogs_.print(*printer_, owner)) return false;
  APXPrintOut printout(*app_, *circuit_, job_title);
  return printout.Print(*printer_);
}

void QtPrinter::SetupDialogFrom(QWidget* owner) {
  if (!Ready()) return;
  dialogs_.setup(*printer_, owner);
}

void QtPrinter::RunPreview() {
  if (!app_ || !circuit_ || !Ready()) return;
  PreviewWindow preview(main_window_, *this, *app_, *circuit_);
  // The preview is set up before the hook runs, so it is built the same way for the default modal
  // loop and for a test's hook.
  preview.SetupWindow();
  dialogs_.run_preview(preview);
}

}  // namespace zb
