#pragma once
// The names of the characteristic graphs a part of a kind offers: the graph
// list its part-model dialog shows (the family's layout row 4 section, with
// the variant's own list for Zener, LED, stacked and variable-capacitance
// diodes and the J or M list of FETs).
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

class DialogLayouts;
class ParamSections;

// CP932 names in list order; empty for a kind without graphs or without
// its list in the tables.
std::vector<std::string> GraphListNames(const DialogLayouts& layouts, const ParamSections& sections,
                                        std::int32_t kind);

}  // namespace zb
