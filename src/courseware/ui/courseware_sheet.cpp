/*
 * Keeps the courseware objects of one schematic window (text and answer boxes, pictures, command
 * buttons, graphs), makes them through Create and finds them again by walking the window's object
 * book. Once Install has run, it serves the window as sheet-object factory, mouse and key input,
 * and drawing layers. Every object gets a private copy of the outer context whose folder and
 * file-form callbacks read flags. The save and the picture and button readers set those flags only
 * for the length of one call. Answers and marks go to the answer list under the current page's
 * number. The painted layers draw the window's own layer first and this sheet's objects over it.
 */
#include "courseware/ui/courseware_sheet.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <filesystem>

#include "companion/file_save_tables.h"
#include "courseware/sheet_geometry.h"
#include "courseware/ui/edit_text.h"
#include "courseware/ui/graph.h"
#include "courseware/ui/input_text.h"
#include "model/limits.h"
#include "model/part_kind.h"
#include "platform/paths.h"
#include "schematic/edit_controller.h"
#include "schematic/fixed_messages.h"
#include "schematic/sheet_object_book.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/qt_circuit_painter.h"

namespace zb {

namespace {

// Layer painting needs a QPainter; a painter that is not the Qt one gives null, and the callers
// then draw only the window's base layer.
QPainter* QtPainterOf(CircuitPainter& painter) {
  auto* qt = dynamic_cast<QtCircuitPainter*>(&painter);
  return qt ? &qt->painter() : nullptr;
}

bool IsTextKind(std::int32_t kind) { return kind == kKindTextBox || kind == kKindAnswerBox; }

}  // namespace

CoursewareSheet::CoursewareSheet(InstrumentOwner& window, CoursewareContext context)
    : window_(window), outer_(std::move(context)) {
  // context_ starts as a copy of outer_ and then has callbacks replaced; the replacements capture
  // this and fall back on outer_ where they add nothing.
  context_ = outer_;
  context_.base_folder = [this] {
    // While a page's picture or button is read, relative names resolve against that circuit's
    // folder; otherwise against the outer base folder, or an empty string when the outer context
    // has none.
    if (!reading_base_.empty()) return reading_base_;
    return outer_.base_folder ? outer_.base_folder() : std::string();
  };
  context_.earlier_base_folder = [this] { return earlier_base_; };
  // True only inside FillSave, CreatePicture or CreateButton, which set and clear the flags around
  // their work.
  context_.file_form = [this] { return writing_file_ || reading_file_; };
  context_.write_folder = [this] {
    // Empty outside a save, and empty when the outer context gives no base folder.
    return writing_file_ && outer_.base_folder ? outer_.base_folder() : std::string();
  };
  // An answer box's answer goes to the answer list under the page's number.
  context_.answer_changed = [this](std::string_view question, std::string_view answer) {
    answers_.AnswerChanged(pages_.PageNumberOf(), question, answer);
    if (outer_.answer_changed) outer_.answer_changed(question, answer);
  };
  // A Mark button scores the current page.
  context_.mark_score = [this](std::string_view command) {
    std::string caption;
    // Returns whatever caption Score writes, or an empty string if it writes none.
    answers_.Score(pages_.PageNumberOf(), &caption, command);
    return caption;
  };
}

CoursewareSheet::~CoursewareSheet() {
  // The objects go while the window they report to is still whole.
  for (SimpleWin* o : Objects()) delete o;
  // The filter and the hooks are removed so that no idle pass or sheet-object call reaches this
  // object once it is gone.
  window_.InstrumentParent()->removeEventFilter(this);
  window_.InstallSheetObjects({});
}

void CoursewareSheet::Install() {
  SheetObjectHooks hooks;
  // Objects the window makes through this factory start at sheet point 0,0.
  hooks.factory = [this](std::int32_t kind) -> SheetObject* { return Create(kind, {0, 0}); };
  hooks.input = this;
  hooks.layers = this;
  hooks.remove_all = [this] { DeleteAllSheetObjects(); };
  hooks.load_answers = [this] { answers_.Load(answer_folder_); };
  hooks.answer_check = [this](std::string_view name) { return answers_.IsCorrect(name); };
  hooks.probe_label = [this](IntPoint at, std::string_view text) {
    return SimpleWin::MakeProbeLabel(window_, context_, at, text);
  };
  window_.InstallSheetObjects(std::move(hooks));
  // The filter on the drawing area drives the idle pass in eventFilter.
  window_.InstrumentParent()->installEventFilter(this);
}

void CoursewareSheet::SetPlaceholder(const QImage& picture) {
  // Set in both contexts so the outer copy stays in step with the one the objects see.
  outer_.placeholder = picture;
  context_.placeholder = picture;
}

std::vector<std::string> CoursewareSheet::MarkButtonCommands() const {
  std::vector<std::string> commands;
  // GetMarkButton is asked for index 0, 1, 2 and so on until it returns null; the commands are the
  // buttons' texts in that order.
  for (int n = 0; SheetObjectWindow* button = window_.Book().GetMarkButton(n); ++n) {
    commands.push_back(button->GetText());
  }
  return commands;
}

void CoursewareSheet::ShowInstrumentsByMask(std::uint32_t allowed, std::uint32_t mask, bool keep) {
  // The window's mask is the allowed set, its keep mask the page's mask.
  window_.ShowInstrumentsByMask(static_cast<int>(allowed), static_cast<int>(mask), keep);
}

CircuitLayers& CoursewareSheet::base() { return window_.Decorations(); }

SimpleWin* CoursewareSheet::Create(std::int32_t kind, IntPoint at) {
  SimpleWin* made = nullptr;
  // Text boxes, answer boxes, pictures and command buttons share one class that takes the kind,
  // and graphs have their own; any other kind makes nothing and gives null.
  switch (kind) {
    case kKindTextBox:
    case kKindAnswerBox:
    case kKindPicture:
    case kKindCommandButton:
      made = new TInputText(window_, context_, kind, at);
      break;
    case kKindGraph:
      made = new Graph(window_, context_, at);
      break;
    default:
      return nullptr;
  }
  // Pictures stay hidden as widgets; Pictures draws them onto the sheet in their layer.
  if (kind != kKindPicture) made->show();
  // One idle pass at once lets the new object take the current zoom and origin without waiting for
  // the next repaint.
  made->IdleAction();
  return made;
}

std::vector<SimpleWin*> CoursewareSheet::Objects() const {
  std::vector<SimpleWin*> out;
  for (SheetObjectWindow* w : window_.Book().SheetObjects()) {
    // Book entries of other classes, and objects whose window is gone, are skipped; IndexOf's
    // numbers refer to this order.
    if (auto* o = dynamic_cast<SimpleWin*>(w); o && o->HasWindow()) out.push_back(o);
  }
  return out;
}

int CoursewareSheet::CountOf(std::int32_t kind) const {
  int n = 0;
  for (SimpleWin* o : Objects()) n += o->WindowId() == kind ? 1 : 0;
  return n;
}

int CoursewareSheet::TextObjectCount() const {
  // For example, two text boxes and one answer box give 2 + 1 = 3.
  return CountOf(kKindTextBox) + CountOf(kKindAnswerBox);
}

int CoursewareSheet::ButtonAndPictureCount() const {
  return CountOf(kKindPicture) + CountOf(kKindCommandButton);
}

void CoursewareSheet::FillSave(FileSaveTables& tables, std::vector<std::string>* left_out) {
  std::vector<SheetObjectWithText> entries;
  // While each object builds its record, writing_file_ makes the context's file_form and
  // write_folder report a save; it is cleared before the table is handed on.
  writing_file_ = true;
  for (SimpleWin* o : Objects()) {
    SheetObjectWithText e;
    o->SaveRecord(e.record, e.text);
    // A button kept only for this session is not written.
    e.kind = o->WindowId() == kKindCommandButton && o->IsTransient() ? 0 : o->WindowId();
    // A path is reported only for entries that are written, and only when the object names one it
    // left out.
    if (left_out && e.kind != 0 && !o->PathLeftOut().empty()) {
      left_out->push_back(o->PathLeftOut());
    }
    // A transient button still gets an entry, with kind 0, so the table keeps one entry per
    // object.
    entries.push_back(std::move(e));
  }
  writing_file_ = false;
  tables.UseSheetObjects(std::move(entries));
}

void CoursewareSheet::IdleAll() {
  // Cleared before the pass so that a paint during it can schedule the next one.
  idle_pending_ = false;
  for (SimpleWin* o : Objects()) o->IdleAction();
}

bool CoursewareSheet::eventFilter(QObject* watched, QEvent* event) {
  // Idle processing: after the drawing area painted (a zoom or a scroll
  // repaints it) every object compares the zoom and origin it saw.
  if (watched == window_.InstrumentParent() &&
      (event->type() == QEvent::Paint || event->type() == QEvent::Resize) && !idle_pending_) {
    idle_pending_ = true;
    QTimer::singleShot(0, this, &CoursewareSheet::IdleAll);
  }
  // The event always goes on to the drawing area.
  return false;
}

SheetObject* CoursewareSheet::ObjectUnderMouse() const { return MessageSourceObject(); }

std::vector<SheetObject*> CoursewareSheet::TextsInRect(const IntRect& rect, int mode) {
  std::vector<SheetObject*> out;
  for (SimpleWin* o : Objects()) {
    if (o->WindowId() != kKindTextBox) continue;
    const IntRect r = o->SheetRect();
    // Only text boxes lying wholly inside count, edges touching allowed: a box spanning 10 to 20
    // fits a rectangle spanning 0 to 20, but one spanning 10 to 21 does not. Mode 1 also selects
    // each box found.
    if (r.left >= rect.left && r.right <= rect.right && r.top >= rect.top &&
        r.bottom <= rect.bottom) {
      out.push_back(o);
      if (mode == 1) o->Select();
    }
  }
  return out;
}

void CoursewareSheet::ShowSelected(SheetObject* object) {
  if (auto* o = dynamic_cast<SimpleWin*>(object)) o->Select();
}

void CoursewareSheet::DeselectTexts() {
  for (SimpleWin* o : Objects()) {
    if (!IsTextKind(o->WindowId())) continue;
    // Only a text or answer box whose control has focus loses it; the rest are left alone.
    if (auto* t = dynamic_cast<TInputText*>(o); t && t->Edit() && t->Edit()->hasFocus()) {
      t->Edit()->clearFocus();
    }
  }
}

int CoursewareSheet::IndexOf(const SheetObject* object) const {
  const std::vector<SimpleWin*> all = Objects();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == object) return static_cast<int>(i);
  }
  // -1 when the object is not among Objects().
  return -1;
}

void CoursewareSheet::RemoveFromSheet(SheetObject* object) {
  if (object) object->DestroyAndDelete();
}

bool CoursewareSheet::ButtonCommandAt(ButtonCommand& out) {
  // Only the release that ran a command carries its action; any other
  // release of a button runs nothing.
  auto* button = dynamic_cast<TInputText*>(MessageSourceObject());
  if (!button || button->WindowId() != kKindCommandButton || !button->TakePendingAction()) {
    return false;
  }
  out = {button->GetAction(), button->GetTarget(), button->GetHistoryFlag()};
  return true;
}

void CoursewareSheet::ButtonHover(SheetPoint /*raw*/) {
  // The move came from the button under the mouse, or from the sheet or
  // another object: then the button the mouse was over is left.
  auto* source = dynamic_cast<TInputText*>(MessageSourceObject());
  if (source && source->WindowId() != kKindCommandButton) source = nullptr;
  // Only the button that was left is told; moves within the same button change nothing. hover_ is
  // a QPointer, so a deleted button reads as null here.
  if (hover_ && hover_ != source) hover_->LeaveHover();
  hover_ = source;
}

void CoursewareSheet::ResetMarks() { window_.Book().ResetMarks(); }

bool CoursewareSheet::CreateTextAt(SheetPoint sheet, char32_t ch) {
  // At the limit a message is shown and no box is made.
  if (TextObjectCount() >= kMaxTextObjects) {
    window_.Model().host().ShowMessage(kTextLimitText, kTextLimitCaption);
    return false;
  }
  // The given point is shifted by the scroll origin: a point 30,40 with origin 100,0 puts the box
  // at 130,40.
  const IntPoint origin = window_.GetScrollOrigin(false);
  auto* text =
      static_cast<TInputText*>(Create(kKindTextBox, {sheet.x + origin.x, sheet.y + origin.y}));
  text->Edit()->setFocus();
  // A control character below 0x20 opens an empty box without typing it.
  if (ch >= 0x20) {
    const char32_t one[] = {ch, 0};
    text->Edit()->insertPlainText(QString::fromUcs4(one));
  }
  return true;
}

void CoursewareSheet::TypeCharacter(char32_t ch) {
  for (SimpleWin* o : Objects()) {
    auto* t = dynamic_cast<TInputText*>(o);
    // Only the first object whose control has focus gets the character; control characters go
    // nowhere.
    if (t && t->Edit() && t->Edit()->hasFocus() && ch >= 0x20) {
      const char32_t one[] = {ch, 0};
      t->Edit()->insertPlainText(QString::fromUcs4(one));
      return;
    }
  }
}

bool CoursewareSheet::DeleteFocusedText() {
  // The Delete key handed on by an empty text box removes it.
  auto* source = dynamic_cast<TInputText*>(MessageSourceObject());
  // Only an empty text box that sent the message is removed; a box with text, or any other source,
  // returns false.
  if (!source || source->WindowId() != kKindTextBox || !source->GetText().empty()) return false;
  // Taken off the edit list before it is deleted, and the model is then marked modified.
  window_.Editing().RemoveFromList(source, true);
  source->DestroyAndDelete();
  window_.Model().Modified = 1;
  return true;
}

void CoursewareSheet::DeleteAllSheetObjects() {
  for (SimpleWin* o : Objects()) {
    window_.Editing().RemoveFromList(o, true);
    o->DestroyAndDelete();
  }
  // Otherwise graphs_read_ would still point at deleted graphs when LayoutGraphs runs.
  graphs_read_.clear();
}

void CoursewareSheet::CreateTextObject(int kind, int slot) {
  // A slot outside the model's tables makes nothing.
  if (slot < 0 || slot >= kSheetObjectSlots) return;
  SimpleWin* o = Create(kind, {0, 0});
  if (!o) return;
  const SheetObjectText& text = window_.Model().SheetObjectTexts[slot];
  // The stored text may fill its buffer with no terminator, so its length stops at the first zero
  // byte or at the buffer's end.
  o->LoadRecord(window_.Model().SheetObjectRecords[slot],
                std::string_view(text.data(), strnlen(text.data(), text.size())));
}

void CoursewareSheet::ReadingFrom(std::string_view circuit_path) {
  // An empty path clears both folders; otherwise the base is the circuit file's folder in stored
  // form.
  reading_base_ =
      circuit_path.empty()
          ? std::string()
          : platform::NativeToStored(
                std::filesystem::path(std::string(circuit_path)).parent_path().string());
  // The earlier folder comes from the outer context only when it has the callback and a path is
  // given.
  earlier_base_ = outer_.state_circuit_folder && !circuit_path.empty()
                      ? outer_.state_circuit_folder(circuit_path)
                      : std::string();
}

void CoursewareSheet::CreatePicture(const SheetObjectImage& record, std::string_view text,
                                    std::string_view circuit_path) {
  ReadingFrom(circuit_path);
  // The flag and folders hold for this one make and load only and are cleared right after, so
  // later objects resolve against the outer folder again.
  reading_file_ = true;
  if (SimpleWin* o = Create(kKindPicture, {0, 0})) o->LoadRecord(record, text);
  reading_file_ = false;
  reading_base_.clear();
  earlier_base_.clear();
}

void CoursewareSheet::CreateButton(const SheetObjectImage& record, std::string_view text,
                                   std::string_view circuit_path) {
  ReadingFrom(circuit_path);
  reading_file_ = true;
  SimpleWin* o = Create(kKindCommandButton, {0, 0});
  if (o) o->LoadRecord(record, text);
  reading_file_ = false;
  reading_base_.clear();
  earlier_base_.clear();
  // A button kept only for a session does not come back from a file.
  if (o && o->IsTransient()) o->DestroyAndDelete();
}

void CoursewareSheet::CreateGraph(const SheetObjectImage& record, std::string_view text) {
  if (SimpleWin* o = Create(kKindGraph, {0, 0})) {
    o->LoadRecord(record, text);
    // Kept until LayoutGraphs runs, which relayouts each one and empties the list.
    graphs_read_.push_back(o);
  }
}

void CoursewareSheet::LayoutGraphs() {
  for (SimpleWin* g : graphs_read_) {
    // A graph whose window has gone since it was read is skipped; the list is emptied either way.
    if (g->HasWindow()) g->Relayout();
  }
  graphs_read_.clear();
}

std::vector<AnswerBoxEntry> CoursewareSheet::CollectAnswerBoxes() {
  std::vector<AnswerBoxEntry> out;
  for (SimpleWin* o : Objects()) {
    // Only shown answer boxes give their target and text.
    if (o->WindowId() == kKindAnswerBox && o->IsShown())
      out.push_back({o->GetTarget(), o->GetText()});
  }
  return out;
}

void CoursewareSheet::Pictures(CircuitPainter& painter, const PaintContext& c, int layer) {
  base().Pictures(painter, c, layer);
  QPainter* qp = QtPainterOf(painter);
  if (!qp) return;
  for (SimpleWin* o : Objects()) {
    auto* picture = dynamic_cast<TInputText*>(o);
    // Only pictures of the requested layer are drawn in this call.
    if (!picture || o->WindowId() != kKindPicture || picture->PictureLayer() != layer) continue;
    // On screen a selected picture is not drawn here; printing and copying draw it anyway.
    if (o->SelectState() != 0 && c.mode == PaintMode::kScreen) continue;
    picture->UsePlaceholder();
    const QImage& image = picture->Picture();
    if (image.isNull()) continue;
    const IntRect r = PlaceSheetRect(o->SheetRect(), {0, 0}, c.zoom);
    qp->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), image);
  }
}

void CoursewareSheet::SheetTexts(CircuitPainter& painter, const PaintContext& c, int layer) {
  base().SheetTexts(painter, c, layer);
  QPainter* qp = QtPainterOf(painter);
  if (!qp) return;
  const bool print_or_copy = c.mode == PaintMode::kPrint || c.mode == PaintMode::kClipboard;
  // Grey only when printing with print_grey or copying with bitmap_grey; the screen is drawn in
  // colour.
  const bool grey = (c.mode == PaintMode::kPrint && c.print_grey) ||
                    (c.mode == PaintMode::kClipboard && c.bitmap_grey);
  // The background is packed with red in the low byte, then green, then blue: 0x00FF8000 gives red
  // 0x00, green 0x80, blue 0xFF.
  const QColor sheet(c.background & 0xFF, (c.background >> 8) & 0xFF, (c.background >> 16) & 0xFF);
  for (SimpleWin* o : Objects()) {
    auto* box = dynamic_cast<TInputText*>(o);
    if (!box || o->WindowId() != kKindTextBox) continue;
    // Layer 0 holds the hidden boxes (their text lives on the sheet), layer 1
    // the shown ones for pictures that have no child windows.
    if ((layer == 1) != box->IsShown()) continue;
    if (c.mode == PaintMode::kScreen && o->SelectState() != 0) continue;
    // On screen the box with focus is skipped because its own control shows the text being typed;
    // printing and copying draw it.
    if (!print_or_copy && box->Edit() && box->Edit()->hasFocus()) continue;
    const IntRect r = PlaceSheetRect(o->SheetRect(), {0, 0}, c.zoom);
    box->PaintSheetText(*qp, QRect(r.left, r.top, r.Width(), r.Height()), c.zoom, sheet,
                        c.mode == PaintMode::kPrint, grey);
  }
}

void CoursewareSheet::GraphObjects(CircuitPainter& painter, const PaintContext& c) {
  base().GraphObjects(painter, c);
  QPainter* qp = QtPainterOf(painter);
  if (!qp) return;
  // Any mode other than print or clipboard draws as screen.
  const GraphPaintType type = c.mode == PaintMode::kPrint       ? GraphPaintType::kPrint
                              : c.mode == PaintMode::kClipboard ? GraphPaintType::kClipboard
                                                                : GraphPaintType::kScreen;
  const bool grey = (c.mode == PaintMode::kPrint && c.print_grey) ||
                    (c.mode == PaintMode::kClipboard && c.bitmap_grey);
  for (SimpleWin* o : Objects()) {
    auto* graph = dynamic_cast<Graph*>(o);
    // Every Graph is drawn, on every pass; this layer has no layer number.
    if (!graph) continue;
    const IntRect r = PlaceSheetRect(o->SheetRect(), {0, 0}, c.zoom);
    graph->DrawInto(*qp, type, grey, {r.left, r.top}, c.zoom);
  }
}

void CoursewareSheet::ButtonObjects(CircuitPainter& painter, const PaintContext& c) {
  base().ButtonObjects(painter, c);
  QPainter* qp = QtPainterOf(painter);
  if (!qp) return;
  for (SimpleWin* o : Objects()) {
    auto* button = dynamic_cast<TInputText*>(o);
    if (!button || o->WindowId() != kKindCommandButton) continue;
    const IntRect r = PlaceSheetRect(o->SheetRect(), {0, 0}, c.zoom);
    // Button faces are drawn in every mode, with the mode passed as its integer value.
    button->PaintFace(*qp, {r.left, r.top}, static_cast<int>(c.mode), c.zoom, c.print_grey);
  }
}

}  // namespace zb
