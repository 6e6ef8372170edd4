/*
 * Keeps the list of courseware object windows on the sheet, their stacking by kind, and the
 * answer-mark links of up to two mark buttons. Registering remembers the first window of each kind
 * and places each window behind the first window of the nearest kind above it. ForgetObject drops
 * a window from the list, the first pointers, the hover and held pointers, and any link slot it
 * owns. LinkAnswerObject fills a slot with the centres of the qualifying answer boxes in reading
 * order. ClearLinkSlots, UnlinkTextObject and ResetMarks release the slots again.
 */
#include "schematic/sheet_object_book.h"

#include <algorithm>
#include <cstdlib>

#include "common/text_scan.h"

namespace zb {

namespace {

// Tops this close count as one row of answer boxes.
constexpr int kMarkRowReach = 10;
// Half the box a mark is erased in.
constexpr int kMarkReach = 20;

// substr stops at the text's end, so a prefix longer than the text simply fails to match.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

SheetObjectWindow* FirstOf(std::initializer_list<SheetObjectWindow*> candidates) {
  for (SheetObjectWindow* w : candidates) {
    if (w) return w;
  }
  return nullptr;
}

}  // namespace

// Returns the second space-separated word of the button text. With one word the result is empty,
// and then answer boxes are not filtered by name.
std::string MarkButtonPrefix(const SheetObjectWindow& button) {
  const std::string text = button.GetText();
  const auto words = SplitTokens(text, " ");
  return words.size() > 1 ? std::string(words[1]) : std::string();
}

void SheetObjectBook::RegisterObjectWindow(SheetObjectWindow& window) {
  // A window registered twice keeps a single list entry but is stacked again.
  if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) {
    windows_.push_back(&window);
  }
  Stack(window);
  SheetObjectWindow** first = nullptr;
  switch (window.WindowId()) {
    case kTesterWindowKind:
      first = &first_tester_;
      break;
    case kSheetButton:
      first = &first_button_;
      break;
    case kSheetAnswerBox:
      first = &first_answer_;
      break;
    case kSheetTextBox:
      first = &first_text_;
      break;
    default:
      break;
  }
  // A later window of the same kind never replaces the remembered first one. Graphs have no first
  // pointer because no kind is stacked behind them.
  if (first && !*first) *first = &window;
}

void SheetObjectBook::Stack(SheetObjectWindow& window) {
  switch (window.WindowId()) {
    case kTesterWindowKind:
      // Stacking order from the top is testers, buttons, answer boxes, text boxes, graphs. Each
      // kind goes behind the first window of the nearest kind above it that exists, and testers
      // are passed null.
      host_.PlaceBehind(window, nullptr);
      break;
    case kSheetButton:
      host_.PlaceBehind(window, first_tester_);
      break;
    case kSheetAnswerBox:
      host_.PlaceBehind(window, FirstOf({first_button_, first_tester_}));
      break;
    case kSheetTextBox:
      host_.PlaceBehind(window, FirstOf({first_answer_, first_button_, first_tester_}));
      break;
    case kSheetGraph:
      host_.PlaceBehind(window,
                        FirstOf({first_text_, first_answer_, first_button_, first_tester_}));
      break;
    default:
      break;
  }
}

void SheetObjectBook::Restack() {
  // From the top kind down, so that every window is placed behind one that
  // has its place already.
  for (const int kind :
       {kTesterWindowKind, kSheetButton, kSheetAnswerBox, kSheetTextBox, kSheetGraph}) {
    for (SheetObjectWindow* w : windows_) {
      if (w->WindowId() == kind) Stack(*w);
    }
  }
}

SheetObjectWindow* SheetObjectBook::FindObjectWindow(int kind) const {
  // Only text boxes and kinds from kSheetAnswerBox to kSheetGraph are searched; any other kind
  // gives null without a scan.
  if (kind != kSheetTextBox && (kind < kSheetAnswerBox || kind > kSheetGraph)) return nullptr;
  for (SheetObjectWindow* w : windows_) {
    if (w->WindowId() == kind) return w;
  }
  return nullptr;
}

SheetObjectWindow* SheetObjectBook::FirstOtherOfKind(int kind,
                                                     const SheetObjectWindow* except) const {
  for (SheetObjectWindow* w : windows_) {
    if (w != except && w->WindowId() == kind) return w;
  }
  return nullptr;
}

void SheetObjectBook::ForgetObject(const SheetObjectWindow* object) {
  if (!object) return;
  if (under_mouse == object) under_mouse = nullptr;
  // Held entries naming the object are set to null, not removed, so the other entries keep their
  // positions.
  for (SheetObjectWindow*& h : held) {
    if (h == object) h = nullptr;
  }
  for (int s = 0; s < 2; ++s) {
    if (slots_[static_cast<std::size_t>(s)].button == object) ClearLinkSlots(s, true);
  }
  // The object may be half destroyed already: it is only compared, never
  // asked; the next window of its kind takes over its place as the first.
  const std::pair<SheetObjectWindow**, int> firsts[] = {{&first_tester_, kTesterWindowKind},
                                                        {&first_button_, kSheetButton},
                                                        {&first_answer_, kSheetAnswerBox},
                                                        {&first_text_, kSheetTextBox}};
  // FirstOtherOfKind skips the object by address before asking for its kind, so erasing it first
  // does not change which window is chosen.
  std::erase(windows_, object);
  for (const auto& [first, kind] : firsts) {
    if (*first == object) *first = FirstOtherOfKind(kind, object);
  }
}

void SheetObjectBook::ClearReferences() {
  under_mouse = nullptr;
  held = {};
  // Unlike ForgetObject, this keeps windows_ and the link slots.
  first_tester_ = first_button_ = first_answer_ = first_text_ = nullptr;
}

std::vector<SheetObjectWindow*> SheetObjectBook::SheetObjects() const {
  std::vector<SheetObjectWindow*> out;
  for (SheetObjectWindow* w : windows_) {
    if (w->IsSheetObject()) out.push_back(w);
  }
  return out;
}

void SheetObjectBook::NotifyGraphs(int part_index) {
  for (SheetObjectWindow* w : windows_) {
    if (w->WindowId() == kSheetGraph) w->RefreshGraph(part_index);
  }
}

SheetObjectWindow* SheetObjectBook::GetMarkButton(int n) const {
  for (SheetObjectWindow* w : windows_) {
    // n counts down only on matching buttons, and the post-decrement tests the value before the
    // drop, so n = 0 gives the first mark button and n = 1 the second.
    if (w->IsSheetObject() && w->WindowId() == kSheetButton && w->IsMarkButton() && n-- == 0) {
      return w;
    }
  }
  return nullptr;
}

int SheetObjectBook::LinkSlotOf(const SheetObjectWindow* button) const {
  if (!button) return -1;
  for (int s = 0; s < 2; ++s) {
    if (slots_[static_cast<std::size_t>(s)].button == button) return s;
  }
  return -1;
}

bool SheetObjectBook::HasLinkedObjects() const {
  // A slot counts only with a button and at least one mark. A slot whose button was released may
  // still hold old marks, but it is ignored.
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const MarkLinkSlot& s) { return s.button && !s.marks.empty(); });
}

void SheetObjectBook::LinkAnswerObject(SheetObjectWindow& button) {
  // A button that already holds a slot reuses it; otherwise it takes the first empty one. When
  // both slots belong to other buttons, nothing changes.
  int slot = LinkSlotOf(&button);
  if (slot < 0) {
    for (int s = 0; s < 2 && slot < 0; ++s) {
      if (!slots_[static_cast<std::size_t>(s)].button) slot = s;
    }
  }
  if (slot < 0) return;
  MarkLinkSlot& s = slots_[static_cast<std::size_t>(slot)];
  s.button = &button;
  s.marks.clear();

  std::vector<SheetObjectWindow*> boxes;
  for (SheetObjectWindow* w : windows_) {
    if (w->IsSheetObject() && w->WindowId() == kSheetAnswerBox && w->HasWindow()) {
      boxes.push_back(w);
    }
  }
  // With no answer boxes the slot keeps the button with no marks, and nothing is repainted.
  if (boxes.empty()) return;

  const std::string prefix = MarkButtonPrefix(button);
  std::erase_if(boxes, [&](SheetObjectWindow* box) {
    const std::string name = box->GetTarget();
    // A box stays only if its target starts with the button's prefix (any target when the prefix
    // is empty) and the host calls its answer correct.
    return (!prefix.empty() && !StartsWith(name, prefix)) || !host_.IsAnswerCorrect(name);
  });
  while (!boxes.empty()) {
    // The top-most box; then, within a row's reach of it, the left-most.
    auto best = std::min_element(boxes.begin(), boxes.end(), [](auto* a, auto* b) {
      return a->SheetRect().top < b->SheetRect().top;
    });
    int row_top = (*best)->SheetRect().top;
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      const IntRect r = (*it)->SheetRect();
      if (std::abs(r.top - row_top) <= kMarkRowReach && r.left < (*best)->SheetRect().left) {
        best = it;
        row_top = r.top;
      }
    }
    const IntRect r = (*best)->SheetRect();
    s.marks.push_back({r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2});
    (*best)->SetMarkState(1);
    boxes.erase(best);
  }
  host_.InvalidateAll(false);
}

void SheetObjectBook::ClearLinkSlots(int slot, bool repaint) {
  for (int k = 0; k < 2; ++k) {
    // A slot of -1 means both slots; otherwise only that one.
    if (slot >= 0 && slot != k) continue;
    MarkLinkSlot& s = slots_[static_cast<std::size_t>(k)];
    if (!s.button) continue;
    if (repaint) {
      for (const IntPoint& m : s.marks) {
        // A 40-unit square around each mark is repainted. The marks list stays, but
        // HasLinkedObjects ignores it once the button is null.
        host_.InvalidateSheetRect(m.x - kMarkReach, m.y - kMarkReach, m.x + kMarkReach,
                                  m.y + kMarkReach, true);
      }
    }
    s.button = nullptr;
  }
}

void SheetObjectBook::UnlinkTextObject(const SheetObjectWindow& button) {
  for (MarkLinkSlot& s : slots_) {
    if (s.button != &button) continue;
    // Answer boxes under the button's prefix go back to mark state 0 before the slot is released;
    // no area is repainted here.
    ClearLinkedAnswers(button);
    s.button = nullptr;
  }
}

void SheetObjectBook::ClearLinkedAnswers(const SheetObjectWindow& button) {
  const std::string prefix = MarkButtonPrefix(button);
  for (SheetObjectWindow* w : windows_) {
    if (!w->IsSheetObject() || w->WindowId() != kSheetAnswerBox) continue;
    if (prefix.empty() || StartsWith(w->GetTarget(), prefix)) w->SetMarkState(0);
  }
}

void SheetObjectBook::ResetMarks() {
  for (SheetObjectWindow* w : windows_) {
    if (w->IsSheetObject() && w->WindowId() == kSheetButton && w->IsMarkButton() &&
        w->MarkState() == kMarkButtonMarked) {
      // Only buttons now in the marked state are reset and repainted; after that both slots are
      // released with their mark areas repainted.
      w->ResetMark();
      w->Repaint();
    }
  }
  ClearLinkSlots(-1, true);
}

}  // namespace zb
