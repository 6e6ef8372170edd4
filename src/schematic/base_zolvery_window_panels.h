#pragma once
// The window-independent part of the instrument window base: its two
// floating panels (kept while printing, moved with the window, shown and
// hidden with it, drawn into a print), their offsets and scale, the panel
// stacking order and the colour serial the window last followed.
#include <cstdint>
#include <functional>

#include "common/zoom_geometry.h"
#include "model/zorder_mng.h"

namespace zb {

// A floating panel of an instrument, as the base sees it.
class InstrumentPanel {
 public:
  virtual ~InstrumentPanel() = default;
  virtual double PanelScale() const = 0;
  virtual void SetPanelScale(double scale) = 0;
  // Lays the panel out again for its scale.
  virtual void LayoutPanel(int flags) = 0;
  virtual void RefreshPalette() {}
  virtual void InvalidatePanel() {}
  // Top-left corner of the panel's normal-position rectangle.
  virtual IntPoint PanelPosition() const = 0;
  // Moves the panel, keeping its size, its stacking place and the focus.
  virtual void MovePanel(IntPoint top_left) = 0;
  virtual void ShowPanel(bool show) = 0;
};

inline constexpr int kPanelOrderSlots = 30;
inline constexpr double kInstrumentAspectRatio = 0.651428571;
inline constexpr double kDefaultPanelScale = 0.1;
// Show-window status codes: a direct call, the parent being opened.
inline constexpr int kShowStatusDirect = 0;
inline constexpr int kShowStatusParentOpening = 3;

// A floating panel drawn into a print or picture beside its window's face:
// where its client area lies from the window's client corner (the distance
// between the two windows taken by 10 / ratio) and the size of its client
// area at the print scale; e is the panel's own scale in tenths. Frames are
// window rectangles, client sizes their inner areas.
struct PanelPrintPlace {
  IntPoint offset;
  IntPoint size;
};
PanelPrintPlace PlacePanelForPrint(const IntRect& owner_frame, IntPoint owner_client,
                                   const IntRect& panel_frame, IntPoint panel_client, int ratio,
                                   int e);

class ZolveryPanels {
 public:
  ZolveryPanels() = default;
  ZolveryPanels(const ZolveryPanels&) = delete;
  ZolveryPanels& operator=(const ZolveryPanels&) = delete;

  // True (and the serial kept) when the schematic's colour serial moved on
  // since the window last followed it.
  bool TakeColorSerial(std::int32_t serial);
  // After the window took its drawing objects: the panels' palettes.
  void RefreshPanels();

  void SetPanelScale(double scale, int layout_flags);
  // Printing draws the window as if it had no panels.
  void DetachPanels();
  void AttachPanels();

  // The window moved from `old_position` to `new_position`; the panels keep
  // their offsets unless the window is minimised or maximised.
  void WindowMoved(IntPoint old_position, IntPoint new_position, bool minimised_or_maximised);
  // The window was shown or hidden with a show-window status.
  void WindowShown(bool show, int status);

  // Draws both panels into a print at `ratio`: the back panel first, each at
  // the print scale and laid out again at its own afterwards.
  void DrawPanelsInto(
      int ratio,
      const std::function<void(InstrumentPanel&, int ratio, int panel_scale_tenths)>& draw);

  InstrumentPanel* operate_panel = nullptr;
  InstrumentPanel* check_panel = nullptr;  // present exactly when the operate panel is
  InstrumentPanel* set_aside_operate = nullptr;
  InstrumentPanel* set_aside_check = nullptr;
  IntPoint operate_offset{};
  IntPoint check_offset{};
  double aspect_ratio = kInstrumentAspectRatio;
  double panel_scale = kDefaultPanelScale;
  int panel_state = 0;
  std::int32_t color_serial = 0;
  // The panels register themselves here as InstrumentPanel pointers.
  ZOrderMng panel_order{kPanelOrderSlots};
};

}  // namespace zb
