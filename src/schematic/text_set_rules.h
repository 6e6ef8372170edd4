#pragma once
// The rules of the text settings dialog (TextSetDlg) of a text box: its
// position and its colour text. The colour text holds three numbers (red,
// green, blue of the text colour) or six (then the background colour),
// separated by ","; the background is left out when it is the schematic's.
// The three colour edits show either colour; the other one waits in saved
// texts.
#include <array>
#include <string>
#include <string_view>

#include "common/dialog_controls.h"
#include "common/int_rect.h"
#include "schematic/schematic_ids.h"

namespace zb {

class TextSetRules {
 public:
  TextSetRules(DialogControls& controls, ColorRef schematic_background)
      : controls_(controls), background_(schematic_background & 0xFFFFFF) {}

  // Set-up: the edits show the text colour; the position edits the
  // rectangle's left and top.
  void SetupWindow(const IntRect& rect, std::string_view colour_text);
  // Radio buttons 5404 and 5405: which colour the edits show.
  void ShowTextColour();
  void ShowBackColour();
  bool ShowsBackColour() const { return showing_back_; }
  // 5409: the shown colour goes back to its standard (black text, the
  // schematic's background).
  void Standard();
  // The shown colour as the colour chooser starts from it, and the chosen
  // one put back into the edits.
  ColorRef ShownColour() const;
  void SetShownColour(ColorRef colour);

  struct Accepted {
    IntRect rect;
    std::string colour_text;
  };
  // OK: `rect` moved to the typed left and top (its size kept) and the
  // colour text rebuilt.
  Accepted CmOk(const IntRect& rect) const;

 private:
  void FillColours(std::string_view colour_text);
  void SwapColours();
  // The three numbers of the text colour (text) or the background (back),
  // wherever they are kept, each taken to 0..255.
  std::array<int, 3> Colour(bool back) const;

  DialogControls& controls_;
  ColorRef background_;
  bool showing_back_ = false;
  std::array<std::string, 3> saved_;
};

}  // namespace zb
