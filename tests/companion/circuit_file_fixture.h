/*
 * Gives the writer tests ready-made save tables and part records. SaveTables fills FileSaveTables
 * with the values the golden images expect, and keeps its own vectors of parts, wires and
 * junctions that the save struct points into.
 */
#pragma once
// Save records for the writer tests: the program's save tables with the
// values the golden images were made from, so each test fills only what it
// is about.
#include <algorithm>
#include <string>
#include <vector>

#include "companion/file_save_tables.h"

namespace zb::test {

struct SaveTables : FileSaveTables {
  SaveTables() {
    modified = 1;
    save.analysis_interval = 200;
    signal_file_pointers.fill(nullptr);
    view.placement = {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}};
    // Each scroll word holds 11 or 10 in its top byte and 300 or 400 in its low 24 bits; the
    // golden View entry writes the same words.
    view.scroll_x_word = (11u << 24) | 300u;
    view.scroll_y_word = (10u << 24) | 400u;
    view.masked_function_code = 0xDEADBEEF;
    view.client_top = 4;
    view.client_height = 102;
    view.step_time = 0.2;
    bar_layout.layout_code = 12;
    bar_layout.tool_bar = {1, 2, 3, 4};
    bar_layout.parts_bar = {5, 6, 7, -8};
    brush = {0, 0x00C0C0C0, 0};
  }

  // The save struct points into the vector's storage. Replacing the records without calling this
  // again would leave save.parts pointing at freed memory.
  void SetParts(std::vector<PartRecord> p) {
    parts = std::move(p);
    save.parts = parts.data();
    save.part_count = static_cast<int>(parts.size());
  }
  void SetWires(std::vector<WireRecord> w) {
    wires = std::move(w);
    save.wires = wires.data();
    save.wire_count = static_cast<int>(wires.size());
  }
  void SetJunctions(std::vector<JunctionRecord> j) {
    junctions = std::move(j);
    save.junctions = junctions.data();
    save.junction_count = static_cast<int>(junctions.size());
  }

  std::vector<PartRecord> parts;
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
};

inline PartRecord MakePart(int kind, int number, int x, int y, const char* value = "",
                           const char* label = "") {
  PartRecord p;
  p.kind = kind;
  p.SetDesignatorNumber(number);
  p.x = x;
  p.y = y;
  // A net of -2 is stored as FE FF; the golden images use it for pins that are not connected.
  p.nets.fill(-2);
  std::string v(value), l(label);
  // At most 80 characters are copied, so an 80-character label fills the field with nothing cut
  // off.
  std::copy_n(v.begin(), std::min<std::size_t>(v.size(), 80), p.value_text.begin());
  std::copy_n(l.begin(), std::min<std::size_t>(l.size(), 80), p.label_text.begin());
  return p;
}

}  // namespace zb::test
