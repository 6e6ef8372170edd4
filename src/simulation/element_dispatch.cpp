#include "simulation/element_dispatch.h"

#include "simulation/passive_elements.h"

namespace zb {

void ElementDispatch::Register(char letter, char sub_letter, ElementRoutine routine) {
  for (auto& e : entries_) {
    if (e.letter == letter && e.sub_letter == sub_letter) {
      e.routine = routine;
      return;
    }
  }
  entries_.push_back({letter, sub_letter, routine});
}

ElementRoutine ElementDispatch::Find(const ElementRecord& element) const {
  const char letter = element.Letter();
  const char sub = element.SubLetter();
  ElementRoutine any = nullptr;
  for (const auto& e : entries_) {
    if (e.letter != letter) continue;
    if (e.sub_letter == sub && sub != '\0') return e.routine;
    if (e.sub_letter == '\0') any = e.routine;
  }
  return any;
}

void RegisterPassiveRoutines(ElementDispatch& dispatch) {
  dispatch.Register('r', 0, &StampResistor);
  dispatch.Register('i', 0, &StampCurrentSource);
  dispatch.Register('c', 0, &StampCapacitor);
  dispatch.Register('l', 0, &StampInductor);
  dispatch.Register('e', 0, &StampVoltageSource);
}

int ExtraUnknowns(const ElementRecord& element) {
  switch (element.Letter()) {
    case 'a':
    case 'b':
    case 'l':
      return 1;
    case 'e':
      return SourceHasBranch(element) ? 1 : 0;
    case 't':
      if (element.SubLetter() == '1') return 2;
      if (element.SubLetter() == '2') return 3;
      return 4;
    case 'm':
      switch (element.SubLetter()) {
        case 'b':
        case 'd':
        case 'i':
        case 'm':
        case 'p':
        case 's':
        case 'v':
        case 'l':
        case 'f':
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace zb
