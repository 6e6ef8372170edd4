/*
 * Holds three part searches. FamilyHasGraphList reads the library's tables. The other two walk the
 * model's parts from index 0 and return the first match or -1.
 */
#include "courseware/graph_part.h"

#include "partlib/parts_graph_core.h"
#include "partlib/parts_library.h"

namespace zb {

bool FamilyHasGraphList(const PartsLibrary& library, std::int32_t kind) {
  const std::string_view family = GraphCategoryOf(kind);
  if (family.empty()) return false;
  const DialogLayouts& layouts = library.Layouts();
  const int section = layouts.FindSection(family);
  if (section < 0) return false;
  // An empty list name in the layout row counts as no graph list.
  const std::string& list = layouts.Row(section, kGraphWindowLayoutRow).text;
  return !list.empty() && library.Sections().FindSection(list) >= 0;
}

int PickGraphPart(const CircuitModel& model,
                  const std::function<bool(std::int32_t kind)>& has_graph_data) {
  for (int p = 0; p < model.PartCount; ++p) {
    const std::int32_t kind = model.Parts[p].kind;
    if (!GraphCategoryOf(kind).empty() && has_graph_data(kind)) return p;
  }
  return -1;
}

// Both kind and designator number must match; the lowest matching index is returned.
int FindGraphPart(const CircuitModel& model, std::int32_t kind, int number) {
  for (int p = 0; p < model.PartCount; ++p) {
    if (model.Parts[p].kind == kind && model.Parts[p].DesignatorNumber() == number) return p;
  }
  return -1;
}

}  // namespace zb
