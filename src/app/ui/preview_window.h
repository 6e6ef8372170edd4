#pragma once
// The print preview: a modal window over the main frame's client area that
// shows the one printed page and lets the user change the print settings
// while looking at it. Every command only repaints; each paint draws a new
// page from the settings as they are.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <map>
#include <optional>

#include "common/command_state.h"

namespace zb {

class TZolveryApp;
class QtPrinter;
class PrintableCircuit;

class PreviewWindow : public QDialog {
  Q_OBJECT

 public:
  PreviewWindow(QWidget* parent, QtPrinter& printer, TZolveryApp& app, PrintableCircuit& circuit);
  ~PreviewWindow() override;

  // Normalises the enlargements, loads the print colours for black and
  // white, and builds the first page.
  void SetupWindow();
  // The commands of menu 900 and the tool bar.
  bool EvCommand(int command);
  CommandState EvCommandEnable(int command) const;
  // The modal loop ends with 2.
  void EndPreview();

  QToolButton* Button(int command) const;
  QAction* MenuAction(int command) const;
  QLabel* RatioGadget() const { return ratio_; }
  QWidget* Client() const { return client_; }
  // The page extent in printer pixels and its resolution.
  QSize PageExtent() const { return page_; }
  int PagesBuilt() const { return pages_built_; }
  // Called by the client's paint: the ratio text and a new page.
  void BuildPreviewPage(QPainter& painter);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void TakePageExtent();
  void UpdateCommandStates();
  void AddButton(QLayout* bar, int command, int picture);

  QtPrinter& printer_;
  TZolveryApp& app_;
  PrintableCircuit& circuit_;
  QWidget* client_ = nullptr;
  QLabel* ratio_ = nullptr;
  std::map<int, QToolButton*> buttons_;
  std::map<int, QAction*> actions_;
  QSize page_;
  int dpi_x_ = 0, dpi_y_ = 0;
  int pages_built_ = 0;
  // Where the window sits over the frame; a move by the user is undone.
  std::optional<QPoint> anchor_;
};

}  // namespace zb
