#pragma once
// The in-place edit control of a text box (multi-line, 2000 x 2000 inside
// the smaller box so that only the text shows) or an answer box (one
// centred line). It takes the caret and keys while the schematic window
// allows text editing and passes the rest to its owner; its hidden-text
// buffer blanks the box while it is selected.
#include <QColor>
#include <QTextEdit>
#include <cstddef>
#include <string>

class QPainter;

namespace zb {

class TInputText;
class InstrumentOwner;

class TEditText : public QTextEdit {
  Q_OBJECT

 public:
  static constexpr int kTextBoxEditSize = 2000;

  TEditText(TInputText& owner, InstrumentOwner& window, int kind);

  // The text (CP932) into the hidden-text buffer; the control is emptied.
  void HideText();
  // The hidden text back into the control.
  void ShowText();
  // The hidden text when there is one, else the control's (CP932, CR LF
  // between lines), whole or cut at `maximum` bytes on a character boundary.
  std::string GetText() const;
  std::string GetText(std::size_t maximum) const;
  // Replaces the text (through the hidden buffer while it is hidden).
  void SetText(const std::string& cp932);
  // How many bytes of stored text typing, pasting, dropping and an input
  // method may bring the text to: what the control shows is what is saved.
  // A text already longer stays as it is and does not grow.
  void SetLimit(std::size_t bytes) { limit_ = bytes; }
  bool IsHidden() const { return !hidden_.empty(); }
  // Lines as the printing reads them.
  int GetLineCount() const;
  std::string GetLine(int line) const;
  void SetBorder(bool border);
  bool HasBorder() const { return border_; }
  // The text's colour. It lives in the control's style sheet: a palette
  // colour would give way to the palette Qt puts back whenever the sheet
  // changes (the border comes and goes with the text).
  void SetTextColor(const QColor& color);
  // An answer box marked correct by a linked Mark button and answered
  // correctly shows the schematic's check mark over its centre.
  bool ShowsCorrectFigure() const;
  void PaintCorrectFigure(QPainter& painter) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Every paste (keys, menu, middle button, drop) inserts only the plain
  // text offered, an answer only its first line.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool MayEdit(bool strict) const;
  // The stored bytes that text put in place of characters `from` to `to`
  // of the control's plain text may take.
  std::size_t RoomReplacing(qsizetype from, qsizetype to) const;
  std::size_t RoomAtCursor() const;
  void ForwardKey(QKeyEvent* event);
  void ApplyStyleSheet();

  TInputText& owner_;
  InstrumentOwner& window_;
  int kind_;
  std::string hidden_;
  std::size_t limit_;
  bool border_ = true;
  QColor text_color_ = Qt::black;
};

}  // namespace zb
