#pragma once
// The text settings dialog (5400, modal) of a text box: its position, font
// and colours. Its rules are TextSetRules; the colour and font choosers are
// replaceable (tests answer them without a dialog).
#include <QColor>
#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "common/int_rect.h"
#include "common/record_copy.h"
#include "common/ui/widget_controls.h"
#include "schematic/text_set_rules.h"

namespace zb {

inline constexpr int kCustomColourCount = 16;
using CustomColours = std::array<ColorRef, kCustomColourCount>;

struct TextSetChoosers {
  // From a start colour with the schematic's custom colours (which it may
  // change); no value when cancelled.
  std::function<std::optional<QColor>(QWidget* parent, QColor start, CustomColours& custom)> colour;
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> font;
};
// The system's choosers: QColorDialog and QFontDialog.
TextSetChoosers StandardTextSetChoosers();

// What the dialog takes from the schematic window.
struct TextSetContext {
  ColorRef background = 0xFFFFFF;
  CustomColours* custom_colours = nullptr;
  TextSetChoosers choosers = StandardTextSetChoosers();
};

// A text box's settings as the dialog edits them.
struct TextBoxSettings {
  IntRect rect;             // sheet units
  std::string colour_text;  // "r,g,b" or "r,g,b,r,g,b"
  FontRecord font;
};

class TextSetDlg : public QDialog {
  Q_OBJECT

 public:
  TextSetDlg(QWidget* parent, const TextBoxSettings& settings, TextSetContext context);
  ~TextSetDlg() override;

  WidgetControls& Controls() { return controls_; }
  // After OK: the new settings, and whether a font was chosen.
  const TextBoxSettings& Result() const { return result_; }
  bool FontChanged() const { return font_changed_; }

  void accept() override;

 private:
  void ChooseColour();
  void ChooseFont();

  WidgetControls controls_;
  TextSetContext context_;
  TextSetRules rules_;
  TextBoxSettings result_;
  bool font_changed_ = false;
};

// Runs the dialog: 1 and `settings` changed on OK (the font only when one
// was chosen), 2 and `settings` as they were on Cancel.
int RunTextSetDlg(QWidget* parent, TextBoxSettings& settings, const TextSetContext& context);

}  // namespace zb
