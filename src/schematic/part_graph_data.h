#pragma once
// The characteristic-graph data the graph sheet objects show for a part: the
// parts library's chosen model of the part's family names a data set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/part_kind.h"

namespace zb {

// A parts-library category ("OpAmp", "Diod", "Tr", "Fet", ...) and the name
// of the model chosen in it (CP932).
struct PartsLibraryCategory {
  std::string key;
  std::string model;
};

// One characteristic-graph data set: its name and its points.
struct GraphDataSet {
  std::string name;
  std::int32_t point_count = 0;
  std::vector<double> data;
};

// What the parts library hands the schematic window.
struct PartGraphLibrary {
  std::vector<PartsLibraryCategory> categories;
  std::vector<GraphDataSet> graphs;
};

// The family of the kind's model dialog ("OpAmp", "Diod", "Tr", "Fet"), or
// empty for a kind without one.
std::string_view GraphCategoryOf(PartKind kind);
// The name of a graph list or data set as the family's dialogs adjust it for
// this kind: the diode variants have fixed names, FETs a J or M prefix.
std::string GraphSectionName(PartKind kind, const std::string& list);

// The data set of the model chosen for the kind's family, or null with
// `count` 0.
const GraphDataSet* GetPartGraphData(const PartGraphLibrary& library, PartKind kind, int& count);

}  // namespace zb
