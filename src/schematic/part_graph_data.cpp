#include "schematic/part_graph_data.h"

#include <string_view>

namespace zb {

namespace {

// The two further diode kinds, whose graphs have fixed names.
constexpr PartKind kKindStackDiode = 70;
constexpr PartKind kKindVariCap = 71;

std::string_view CategoryOf(PartKind kind) {
  switch (kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply:
      return "OpAmp";
    case kKindDiode:
    case kKindZener:
    case kKindLed:
    case kKindStackDiode:
    case kKindVariCap:
      return "Diod";
    case kKindNpn:
    case kKindPnp:
      return "Tr";
    default:
      return kind >= kKindNJfet && kind <= kKindPMosBackGate ? "Fet" : "";
  }
}

std::string GraphKey(PartKind kind, const std::string& model) {
  switch (kind) {
    case kKindZener:
      return "Zd_g";
    case kKindLed:
      return "Led_g";
    case kKindStackDiode:
      return "Stk_g";
    case kKindVariCap:
      return "Vcd_g";
    case kKindNJfet:
    case kKindPJfet:
      return "J" + model;
    default:
      return kind >= kKindNMos && kind <= kKindPMosBackGate ? "M" + model : model;
  }
}

}  // namespace

const GraphDataSet* GetPartGraphData(const PartGraphLibrary& library, PartKind kind, int& count) {
  count = 0;
  const std::string_view category = CategoryOf(kind);
  if (category.empty()) return nullptr;
  for (const PartsLibraryCategory& c : library.categories) {
    if (c.key != category) continue;
    const std::string key = GraphKey(kind, c.model);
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
