// The schematic window's dialogs and sheet-object books: the property
// dispatcher's side of the window, the part display and find dialogs with
// the found part's ring, and the stacking of sheet-object windows.
#include <QPainter>
#include <QPen>

#include "schematic/hit_test.h"
#include "schematic/ui/change_cir_num.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/find_object_dlg.h"

namespace zb {

bool TCircuitWin::EditPartAt(int x, int y, bool open) {
  // The scene combines the model's items with the sheet objects in book order, so an object hit's
  // index matches book_.SheetObjects(). The object under the mouse is recorded by its position in
  // that list.
  HitScene scene = CircuitHitScene(*model_);
  const std::vector<SheetObjectWindow*> objects = book_.SheetObjects();
  std::vector<SheetObjectHit> hits;
  hits.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    hits.push_back({objects[i]->SheetRect(), objects[i]->WindowId(), objects[i]->IsShown()});
    if (objects[i] == book_.under_mouse) scene.mouse_object = static_cast<int>(i);
  }
  scene.objects = hits;
  scene.mouse_on_object = book_.under_mouse != nullptr;
  int kind = 0;
  const int index = HitTestAll(scene, x, y, kind);
  // A negative index means nothing was hit, so no properties dialog opens.
  if (index < 0) return false;
  return EditPartProperties(kind, index, open);
}

void TCircuitWin::ReleaseCapture() {
  // The grab is released only when the viewport holds it, so another widget's grab is left alone.
  if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
}

bool TCircuitWin::HasSheetObject(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < book_.SheetObjects().size();
}

int TCircuitWin::OpenSheetObjectSettings(int index) {
  // An index out of range is answered as if the dialog had been cancelled.
  if (!HasSheetObject(index)) return kDialogCancel;
  return book_.SheetObjects()[static_cast<std::size_t>(index)]->OpenSettings();
}

ChangeCirNum* TCircuitWin::OpenChangeCirNum() {
  auto* dialog = new ChangeCirNum(this, *model_);
  dialog->show();
  return dialog;
}

FindObjectDlg* TCircuitWin::OpenFindDialog() {
  // The find dialog is created on the first call only. Every call then shows it, brings it to the
  // front and puts the focus in its edit field.
  if (!find_dlg_) find_dlg_ = new FindObjectDlg(this, *model_, *this);
  find_dlg_->show();
  find_dlg_->raise();
  find_dlg_->activateWindow();
  find_dlg_->FocusEdit();
  return find_dlg_.data();
}

FindObjectDlg* TCircuitWin::FindDialog() const { return find_dlg_.data(); }

void TCircuitWin::ResetFindDialog() {
  // The part found belonged to the circuit before.
  StopFindHighlight();
  if (find_dlg_) find_dlg_->Reset();
}

bool TCircuitWin::StepFoundItem(int step) {
  // Gives false when there is no active highlight or no dialog, so the caller can use the key for
  // something else.
  if (!highlight_.Active() || !find_dlg_) return false;
  find_dlg_->StepByKey(step);
  return true;
}

void TCircuitWin::ShowFoundPart(int part_index) {
  if (part_index < 0 || part_index >= model_->PartCount) return;
  // The earlier ring is erased before scrolling, then the blinking starts on the new part. An
  // index outside the model's parts is ignored.
  StopFindHighlight();
  const PartRecord& part = model_->Parts[part_index];
  ScrollToSheet(FoundPartScrollOrigin(GetScrollOrigin(false),
                                      {viewport()->width(), viewport()->height()}, zoom_,
                                      {part.x, part.y}, sheet_width_, sheet_height_));
  highlight_.Start(part_index);
  find_timer_.start();
}

void TCircuitWin::StopFindHighlight() {
  find_timer_.stop();
  if (!highlight_.Active()) return;
  // Stop gives the index of the part whose ring must be erased.
  InvalidateFoundPart(highlight_.Stop(), true);
}

void TCircuitWin::OnFindTimer() {
  // Once Blink reports false, the timer stops; otherwise the ring's area is repainted without
  // erasing.
  if (!highlight_.Blink()) {
    find_timer_.stop();
    return;
  }
  InvalidateFoundPart(highlight_.PartIndex(), false);
}

void TCircuitWin::InvalidateFoundPart(int part_index, bool erase) {
  if (part_index < 0 || part_index >= model_->PartCount) return;
  const PartRecord& p = model_->Parts[part_index];
  // The repainted area is a square of side 2 * kFoundPartRepaint, centred on the part's point.
  InvalidateSheetRect(p.x - kFoundPartRepaint, p.y - kFoundPartRepaint, p.x + kFoundPartRepaint,
                      p.y + kFoundPartRepaint, erase);
}

void TCircuitWin::DrawFindHighlight(QPainter& painter) const {
  if (!highlight_.Drawn()) return;
  const int index = highlight_.PartIndex();
  // The highlighted index can be past the end when the circuit has fewer parts than before, so it
  // is checked before use.
  if (index >= model_->PartCount) return;
  const ZoomedCircleShape ring = FoundPartRing(model_->Parts[index], zoom_);
  painter.save();
  // Drawn the way it is taken away: the ring inverts what lies under it.
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  painter.setPen(QPen(QColor(255, 0, 0), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPoint(ring.centre.x, ring.centre.y), ring.radius, ring.radius);
  painter.restore();
}

void TCircuitWin::RegisterObjectWindow(SheetObjectWindow& window) {
  book_.RegisterObjectWindow(window);
  // The destroyed connection is made only for windows that are QObjects; for those, the book
  // forgets the window when Qt destroys it.
  if (auto* object = dynamic_cast<QObject*>(&window)) {
    // Only the address is compared once the window is gone.
    object_links_.push_back(connect(object, &QObject::destroyed, this,
                                    [this, gone = &window] { book_.ForgetObject(gone); }));
  }
}

void TCircuitWin::InstallSheetObjects(SheetObjectHooks hooks) {
  // The probe tooltip may be one of the objects' labels: it goes with them.
  if (!hooks.probe_label) editing_->CloseTooltip();
  editing_->SetProbeLabelMaker(std::move(hooks.probe_label));
  edit_->SetSheetObjects(hooks.input);
  // Without layers in the hooks, the window's own decorations_ serve as the layers.
  layers_ = hooks.layers ? hooks.layers : decorations_.get();
  remove_sheet_objects_ = std::move(hooks.remove_all);
  load_answer_list_ = std::move(hooks.load_answers);
  answer_check_ = std::move(hooks.answer_check);
  undo_host_->SetSheetObjectFactory(std::move(hooks.factory));
}

void TCircuitWin::PlaceBehind(SheetObjectWindow& window, SheetObjectWindow* above) {
  auto* widget = dynamic_cast<QWidget*>(&window);
  if (!widget) return;
  auto* over = above ? dynamic_cast<QWidget*>(above) : nullptr;
  // Stacking under another widget works only between siblings; in any other case, the window is
  // raised to the top instead.
  if (over && over->parentWidget() == widget->parentWidget()) {
    widget->stackUnder(over);
  } else {
    widget->raise();
  }
}

TextSetContext TCircuitWin::TextSettingsContext() {
  TextSetContext context;
  context.background = background_;
  // The context holds the address of custom_colours_, not a copy of it.
  context.custom_colours = &custom_colours_;
  context.choosers = text_choosers_;
  return context;
}

}  // namespace zb
