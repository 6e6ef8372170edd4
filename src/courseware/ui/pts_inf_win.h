#pragma once
// The part-information box (kind 413): a small hidden text in blue beside a
// part. Nothing in the program makes one. It is stored exactly as a text
// box while it stays kind 413 here; its clicks and its edit control's
// mouse and keys all go on to the schematic window.
#include <string>

#include "courseware/colour_text.h"
#include "courseware/ui/input_text.h"

namespace zb {

class TEditText;

class PtsInfWin : public TInputText {
  Q_OBJECT

 public:
  // Its text buffers hold 100 bytes with the NUL.
  static constexpr std::size_t kTextLimit = 99;
  static constexpr int kEditWidth = 800;
  static constexpr int kEditHeight = 50;
  static constexpr const char* kColourText = "0,0,200";

  PtsInfWin(InstrumentOwner& owner, CoursewareContext& context, IntPoint position);

  void SaveRecord(SheetObjectImage& record, std::string& text) override;
  void LoadRecord(const SheetObjectImage& record, std::string_view text) override;
  std::string GetText() const override;
  std::string GetTarget() const override { return colours_.normalised; }
  bool IsShown() const override { return shown_; }
  bool IsTransient() const override { return transient_; }
  void ZoomChanged() override;

  TEditText* InfoEdit() const { return edit_; }
  const FontRecord& BaseFont() const { return font_; }
  // The edit control's font at the zoom (never below zoom 4).
  QFont ZoomedFont() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyColours(std::string_view colour_text);

  TEditText* edit_ = nullptr;
  FontRecord font_;
  ColourSetting colours_;
  std::int32_t gap_ = 0;
  bool shown_ = false;
  bool transient_ = true;
};

}  // namespace zb
