/*
 * Keeps a window's two instrument panels, the operate and the optional check panel, in step with
 * it: palette refresh, scaling, following its moves by stored offsets, showing and hiding, and
 * drawing at a reduced scale. A null operate_panel turns nearly every method into a no-op;
 * DetachPanels moves both pointers aside and AttachPanels brings them back, so while detached the
 * panels are left alone. PlacePanelForPrint computes, from frame and client sizes, where a panel
 * lands relative to its owner once scaled.
 */
#include "schematic/base_zolvery_window_panels.h"

namespace zb {

bool ZolveryPanels::TakeColorSerial(std::int32_t serial) {
  // True only on a change, so the caller acts once for each new colour serial.
  if (serial == color_serial) return false;
  color_serial = serial;
  return true;
}

void ZolveryPanels::RefreshPanels() {
  for (InstrumentPanel* panel : {operate_panel, check_panel}) {
    // Without an operate panel nothing refreshes, not even a check panel.
    if (!operate_panel || !panel) continue;
    panel->RefreshPalette();
    panel->InvalidatePanel();
  }
}

void ZolveryPanels::SetPanelScale(double scale, int layout_flags) {
  for (InstrumentPanel* panel : {operate_panel, check_panel}) {
    if (!panel) continue;
    panel->SetPanelScale(scale);
    panel->LayoutPanel(layout_flags);
  }
}

void ZolveryPanels::DetachPanels() {
  if (!operate_panel) return;
  // A second detach returns early, so the pair already set aside is not overwritten with nulls.
  set_aside_operate = operate_panel;
  set_aside_check = check_panel;
  operate_panel = nullptr;
  check_panel = nullptr;
}

void ZolveryPanels::AttachPanels() {
  // Attaching while attached keeps the current panels and leaves the set-aside pair untouched.
  if (operate_panel) return;
  operate_panel = set_aside_operate;
  check_panel = set_aside_check;
  set_aside_operate = nullptr;
  set_aside_check = nullptr;
}

void ZolveryPanels::WindowMoved(IntPoint old_position, IntPoint new_position,
                                bool minimised_or_maximised) {
  if (!operate_panel) return;
  const IntPoint op = operate_panel->PanelPosition();
  // Offsets are taken from the old window position before anything moves: window at (100,50) and
  // panel at (400,60) give (300,10); a move to (120,80) puts the panel at (420,90).
  operate_offset = {op.x - old_position.x, op.y - old_position.y};
  if (check_panel) {
    const IntPoint cp = check_panel->PanelPosition();
    check_offset = {cp.x - old_position.x, cp.y - old_position.y};
  }
  if (minimised_or_maximised) return;
  operate_panel->MovePanel({new_position.x + operate_offset.x, new_position.y + operate_offset.y});
  if (check_panel) {
    check_panel->MovePanel({new_position.x + check_offset.x, new_position.y + check_offset.y});
  }
}

void ZolveryPanels::WindowShown(bool show, int status) {
  if (!operate_panel) return;
  // Showing acts on a direct show or on the parent opening; hiding acts only on a direct hide.
  const bool act = show ? (status == kShowStatusDirect || status == kShowStatusParentOpening)
                        : status == kShowStatusDirect;
  if (!act) return;
  // The check panel changes state before the operate panel.
  if (check_panel) check_panel->ShowPanel(show);
  operate_panel->ShowPanel(show);
}

void ZolveryPanels::DrawPanelsInto(int ratio,
                                   const std::function<void(InstrumentPanel&, int, int)>& draw) {
  if (!operate_panel) return;
  const int count = panel_order.GetCount();
  if (count <= 0) return;
  auto* back = static_cast<InstrumentPanel*>(panel_order.GetPrev(count - 1));
  if (!back) return;
  // e is ten times the operate panel's scale, truncated; s takes ratio - 10 tenths off it: scale
  // 1.0 and ratio 12 give e = 10 and s = 0.8.
  const int e = static_cast<int>(operate_panel->PanelScale() * 10.0);
  const double s = (e - (ratio - 10)) * 0.1;
  InstrumentPanel* other = back == operate_panel ? check_panel : operate_panel;
  for (InstrumentPanel* panel : {back, other}) {
    if (!panel) continue;
    panel->SetPanelScale(s);
    panel->LayoutPanel(0);
    if (draw) draw(*panel, ratio, e);
    // Afterwards both panels are set back to e tenths, the operate panel's truncated scale.
    panel->SetPanelScale(e * 0.1);
    panel->LayoutPanel(0);
  }
}

PanelPrintPlace PlacePanelForPrint(const IntRect& owner_frame, IntPoint owner_client,
                                   const IntRect& panel_frame, IntPoint panel_client, int ratio,
                                   int e) {
  const auto t = [](double v) { return static_cast<int>(v); };
  // A ratio that could not come from a zoom or a print leaves the panel as
  // it stands.
  if (ratio <= 0) ratio = 10;
  // bx is one side border: a frame 810 wide around a client 800 wide gives 5; ty takes the client
  // height and one border equal to bx off the frame height, so 630 over 600 gives 25.
  const int bx = (owner_frame.Width() - owner_client.x) / 2;
  const int ty = owner_frame.Height() - owner_client.y - bx;
  const int px = (panel_frame.Width() - panel_client.x) / 2;
  const int py = panel_frame.Height() - panel_client.y - px;
  // The panel's offset from its owner is scaled back by 10/ratio and rounded: 240 at ratio 12
  // gives 200.
  const int dx = t(10.0 * (panel_frame.left - owner_frame.left) / ratio + 0.5);
  const int dy = t(10.0 * (panel_frame.top - owner_frame.top) / ratio + 0.5);
  // k is s divided by e tenths: e = 10 and ratio 12 give 0.8, turning a 500 by 300 client into 400
  // by 240; an e of zero keeps the size.
  const double k = e != 0 ? (e - (ratio - 10)) / static_cast<double>(e) : 1.0;
  return {{dx + px - bx, dy + py - ty}, {t(panel_client.x * k + 0.5), t(panel_client.y * k + 0.5)}};
}

}  // namespace zb
