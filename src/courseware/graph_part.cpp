#include "courseware/graph_part.h"

#include "partlib/parts_graph_core.h"
#include "partlib/parts_library.h"

namespace zb {

std::string_view GraphFamilyOf(std::int32_t kind) {
  switch (kind) {
    case 30:
    case 38:
      return "OpAmp";
    case 34:
    case 42:
    case 43:
    case 70:
    case 71:
      return "Diod";
    case 36:
    case 37:
      return "Tr";
    default:
      return kind >= 49 && kind <= 54 ? "Fet" : "";
  }
}

bool FamilyHasGraphList(const PartsLibrary& library, std::int32_t kind) {
  const std::string_view family = GraphFamilyOf(kind);
  if (family.empty()) return false;
  const DialogLayouts& layouts = library.Layouts();
  const int section = layouts.FindSection(family);
  if (section < 0) return false;
  const std::string& list = layouts.Row(section, kGraphWindowLayoutRow).text;
  return !list.empty() && library.Sections().FindSection(list) >= 0;
}

int PickGraphPart(const CircuitModel& model,
                  const std::function<bool(std::int32_t kind)>& has_graph_data) {
  for (int p = 0; p < model.PartCount; ++p) {
    const std::int32_t kind = model.Parts[p].kind;
    if (!GraphFamilyOf(kind).empty() && has_graph_data(kind)) return p;
  }
  return -1;
}

int FindGraphPart(const CircuitModel& model, std::int32_t kind, int number) {
  for (int p = 0; p < model.PartCount; ++p) {
    if (model.Parts[p].kind == kind && model.Parts[p].DesignatorNumber() == number) return p;
  }
  return -1;
}

}  // namespace zb
