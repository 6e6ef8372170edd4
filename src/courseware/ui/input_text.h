#pragma once
// The sheet object that holds a text: text box (400), answer box (408),
// picture (409) and command button (410). Text and answer boxes edit their
// text in place; a picture is painted by the schematic in its layer while it
// is not selected; a button draws its face.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <string>

#include "courseware/button_pointer.h"
#include "courseware/colour_text.h"
#include "courseware/sheet_object_texts.h"
#include "courseware/ui/display_picture.h"
#include "courseware/ui/simple_win.h"
#include "model/part_kind.h"

namespace zb {

class TEditText;

class TInputText : public SimpleWin {
  Q_OBJECT

 public:
  static constexpr int kAnswerDelayMs = 1000;

  TInputText(InstrumentOwner& owner, CoursewareContext& context, std::int32_t kind,
             IntPoint position);
  ~TInputText() override;

  // --- Stored form.
  void SaveRecord(SheetObjectImage& record, std::string& text) override;
  void LoadRecord(const SheetObjectImage& record, std::string_view text) override;

  // --- What the schematic and the collectors read.
  bool IsShown() const override { return shown_; }
  std::string GetText() const override;
  std::string GetTarget() const override;
  bool IsTransient() const override {
    return kind_ == kKindCommandButton ? button_.transient : transient_;
  }
  std::string PathLeftOut() const override { return path_left_out_; }
  void EndEdit() override { Deselect(); }
  void BeginTyping() override;
  int OpenSettings() override;
  void Select() override;
  void Deselect() override;
  void IdleTick() override;
  void ZoomChanged() override;
  void SetMarkState(int state) override { style_ = state; }
  bool IsMarkButton() const override;
  // A Mark button's action (marked or not); an answer box's check mark.
  int MarkState() const override { return kind_ == kKindCommandButton ? action_ : style_; }
  void ResetMark() override;
  int DisplayNumber() const override;
  void ShowByDisplayNumber(bool shown) override { SetShown(shown); }

  // Colours from a colour text; the background may follow the schematic's.
  void SetColours(std::string_view colour_text);
  void BackgroundChanged();
  // Sizes a text or answer box from its text.
  void LayoutText(bool focus, bool force);
  void SetFont(const FontRecord& font);

  // --- Pictures and buttons.
  std::int32_t PictureLayer() const { return picture_.layer; }
  // The picture shown (the placeholder when its file could not be read).
  const QImage& Picture() const { return image_; }
  // A picture without a file takes the placeholder when first painted.
  void UsePlaceholder();
  const ButtonFields& Button() const { return button_; }
  // The face into `painter` at `origin` (pixels) at `zoom`; mode 100 is the
  // window's own paint, the others the schematic painter's (the print mode
  // draws an underline black with `black_and_white`).
  void PaintFace(QPainter& painter, QPoint origin, int mode, int zoom,
                 bool black_and_white = false) const;
  // Enabled or not by the page masks; repaints.
  void SetShown(bool shown) {
    shown_ = shown;
    update();
  }
  bool IsPressed() const { return pointer_.Pressed(); }
  bool IsHovered() const { return hovered_; }
  // The schematic window saw the mouse leave the button: the highlight
  // goes and a running dissolve starts again from white.
  void LeaveHover();
  // Display buttons: the pane that reveals the picture, null otherwise.
  DisplayPicture* DisplayPane() const { return display_.data(); }
  bool IsDissolving() const;
  void ResetDissolve();
  // A text box drawn onto the sheet at `box` (pixels) at `zoom`, for the
  // print and copy pictures and for a hidden box. `white_fill` turns a fill
  // equal to `sheet` white (printing); `grey` follows the grey rules.
  void PaintSheetText(QPainter& painter, QRect box, int zoom, QColor sheet, bool white_fill,
                      bool grey) const;

  // --- Command buttons.
  // Whether the command can run now (an existing file, a page history, a
  // known word); run at every paint, after a read and on deselect.
  void CheckCommandTarget();
  bool IsUsable() const { return command_usable_; }
  // A released button's command: Mark buttons toggle here, the other
  // actions are handed to the schematic window with the release.
  void RunCommand();
  int GetAction() const { return action_; }
  bool GetHistoryFlag() const { return (button_.bits & kButtonHistoryBit) != 0; }
  // The action of the command just run, taken once by the schematic window.
  bool TakePendingAction();

  // --- Answer boxes: timer 1.
  QTimer& AnswerTimer() { return answer_timer_; }
  void AnswerTimerDue();

  // --- Calls of the edit control.
  void MarkTouchedFromEdit() { MarkTouched(); }
  void ForwardFromEdit(QMouseEvent* event, QWidget* from);
  void ForwardKeyFromEdit(QKeyEvent* event);
  void FocusLeftFromEdit() { FocusLeft(); }
  void DeleteEmptyBox();
  TEditText* Edit() const { return edit_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool IsTextObject() const;
  QFont MakeFont(const FontRecord& record, int zoom) const;
  void ApplyTextColor();
  void FitTextToRecord();
  // The longest path the stored form in hand holds: a circuit file's, or a
  // block's.
  std::size_t PathLimit() const;
  void ReadPicture();
  void TextChanged();
  void ReadDisplayPicture();
  // Where the display picture stands on the drawing area now.
  QRect DisplayPlace() const;
  bool Highlightable() const;
  void ToggleMark();

  TEditText* edit_ = nullptr;
  FontRecord base_font_;
  TextObjectFields fields_;
  std::string last_text_;
  ColourSetting colours_;
  PictureFields picture_;  // path absolute
  std::string path_left_out_;
  QImage image_;
  ButtonFields button_;
  bool shown_ = true;
  bool transient_ = false;
  int style_ = 0;  // answer box: 1 while marked correct
  ButtonPointer pointer_;
  bool hovered_ = false;
  // Whether the command can run now; the command check keeps it.
  bool command_usable_ = false;
  // The command's page or document is not there: a press says so.
  bool target_missing_ = false;
  QPointer<DisplayPicture> display_;
  // The last command's action and target, and whether the schematic window
  // may still take them.
  int action_ = 0;
  std::string action_target_;
  bool action_pending_ = false;
  QTimer answer_timer_;
};

}  // namespace zb
