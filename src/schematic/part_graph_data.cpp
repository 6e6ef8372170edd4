/*
 * Finds the characteristic-graph data set for a part. Its kind gives a family, the library's
 * category with that family key gives the chosen model, and the model name, adjusted per kind,
 * names the set.
 */
#include "schematic/part_graph_data.h"

#include <string_view>

#include "partlib/diod_set_pro_core.h"

namespace zb {

std::string_view GraphCategoryOf(PartKind kind) {
  switch (kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply:
      return "OpAmp";
    case kKindDiode:
    case kKindZener:
    case kKindLed:
    case kKindDiodeStack:
    case kKindDiodeVariable:
      return "Diod";
    case kKindNpn:
    case kKindPnp:
      return "Tr";
    default:
      return kind >= kKindNJfet && kind <= kKindPMosBackGate ? "Fet" : "";
  }
}

std::string GraphSectionName(PartKind kind, const std::string& list) {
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
      return "J" + list;
    default:
      return kind >= kKindNMos && kind <= kKindPMosBackGate ? "M" + list : list;
  }
}

const GraphDataSet* GetPartGraphData(const PartGraphLibrary& library, PartKind kind, int& count) {
  count = 0;
  const std::string_view category = GraphCategoryOf(kind);
  if (category.empty()) return nullptr;
  for (const PartsLibraryCategory& c : library.categories) {
    // Only the first category with the family's key is tried; if no set matches its name, the
    // result is null. Example: an N-JFET whose Fet model is "X1" looks for the set "JX1".
    if (c.key != category) continue;
    const std::string key = GraphSectionName(kind, c.model);
    for (const GraphDataSet& set : library.graphs) {
      if (set.name == key) {
        count = set.point_count;
        return &set;
      }
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace zb
