#include "courseware/graph_list_names.h"

#include "courseware/graph_part.h"
#include "model/part_kind.h"
#include "partlib/dialog_layouts.h"
#include "partlib/diod_set_pro_core.h"
#include "partlib/param_sections.h"
#include "partlib/parts_graph_core.h"

namespace zb {

namespace {

// The section the family's model dialog turns its graph list into for this
// kind, as the diode and FET dialogs adjust it.
std::string VariantSection(std::int32_t kind, std::string name) {
  switch (kind) {
    case kKindZener:
      return "Zd_g";
    case kKindLed:
      return "Led_g";
    case kKindDiodeStack:
      return "Stk_g";
    case kKindDiodeVariable:
      return "Vcd_g";
    case kKindNJfet:
    case kKindPJfet:
      return "J" + name;
    default:
      return kind >= kKindNMos && kind <= kKindPMosBackGate ? "M" + name : name;
  }
}

}  // namespace

std::vector<std::string> GraphListNames(const DialogLayouts& layouts, const ParamSections& sections,
                                        std::int32_t kind) {
  const std::string_view family = GraphFamilyOf(kind);
  if (family.empty()) return {};
  const int layout = layouts.FindSection(family);
  if (layout < 0) return {};
  const int section =
      sections.FindSection(VariantSection(kind, layouts.Row(layout, kGraphWindowLayoutRow).text));
  if (section < 0) return {};
  return sections.Section(section).items;
}

}  // namespace zb
