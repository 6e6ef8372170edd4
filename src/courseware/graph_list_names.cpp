/*
 * Goes from the kind to its family, then to the family's layout section and the list name in its
 * graph-window row. GraphSectionName adjusts that name by kind, and the parameter section it names
 * supplies the items. A miss at any step gives an empty list.
 */
#include "courseware/graph_list_names.h"

#include "courseware/graph_part.h"
#include "partlib/dialog_layouts.h"
#include "partlib/param_sections.h"
#include "partlib/parts_graph_core.h"

namespace zb {

std::vector<std::string> GraphListNames(const DialogLayouts& layouts, const ParamSections& sections,
                                        std::int32_t kind) {
  const std::string_view family = GraphCategoryOf(kind);
  if (family.empty()) return {};
  const int layout = layouts.FindSection(family);
  if (layout < 0) return {};
  const int section =
      sections.FindSection(GraphSectionName(kind, layouts.Row(layout, kGraphWindowLayoutRow).text));
  if (section < 0) return {};
  return sections.Section(section).items;
}

}  // namespace zb
