#pragma once
// The application's printer object on Qt: the system's default printer, or
// Qt's PDF output where there is none. It is made when printing first needs
// it (a QPrinter loads the print support plugin and asks the print servers),
// made again when the default printer changed, and runs the print dialog,
// the set-up dialog and the print preview. The dialogs are a seam that tests
// answer.
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/app_ports.h"
#include "app/ui/printable_instrument.h"

namespace zb {

class TZolveryApp;
class PreviewWindow;

class QtPrinter : public PrinterSetup {
 public:
  struct Dialogs {
    // The print dialog: true to print.
    std::function<bool(QPrinter&, QWidget* owner)> print;
    // The printer's set-up dialog.
    std::function<void(QPrinter&, QWidget* owner)> setup;
    // The name of the system's default printer, empty when there is none.
    std::function<QString()> default_printer;
    // Runs a set-up preview until it ends (its modal loop by default).
    std::function<void(PreviewWindow&)> run_preview;
  };

  QtPrinter();
  ~QtPrinter() override;
  // The application whose print settings the page uses, the page's
  // sources and the main window that owns the dialogs.
  void Connect(TZolveryApp* app, PrintableCircuit* circuit, QWidget* main_window);
  void SetDialogs(Dialogs dialogs);

  bool Ready() override;
  bool Failed() const override { return printer_ && !printer_->isValid(); }
  int Orientation() const override;
  void SetOrientation(int orientation) override;
  void RenewIfDefaultChanged() override;
  bool Print(const std::string& job_title) override { return PrintFrom(main_window_, job_title); }
  void SetupDialog() override { SetupDialogFrom(main_window_); }
  void RunPreview() override;

  bool PrintFrom(QWidget* owner, const std::string& job_title);
  void SetupDialogFrom(QWidget* owner);
  // Null until the first Ready.
  QPrinter* Printer() const { return printer_.get(); }

 private:
  void Make();

  Dialogs dialogs_;
  std::unique_ptr<QPrinter> printer_;
  // The orientation the printer is made with.
  int orientation_ = 1;
  QString made_for_;
  TZolveryApp* app_ = nullptr;
  PrintableCircuit* circuit_ = nullptr;
  QWidget* main_window_ = nullptr;
};

}  // namespace zb
