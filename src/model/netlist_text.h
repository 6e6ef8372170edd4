#pragma once
// The lines of the analysis netlist: element lines per part kind with the
// auxiliary resistors, capacitors and diodes that model a part, probe lines
// and tester shunts. The builder (netlist_builder.h) runs these on its
// prepared copy of the circuit and keeps the outcome.
//
// Node slots: an element line carries at most ten node tokens, as many as
// the engines' element record holds. A part writes its terminal nodes up to
// the first unused slot; when that leaves slot 9 unwritten and slot 9 holds
// a sampling index (0 or more), " -2 " and that index follow. A part whose
// ten slots are all terminals (a nine-input gate) writes its ten nodes and
// nothing more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"

namespace zb {

// Numbers as the engines read them, independent of the locale: a part's
// value "%.15e" (1.000000000000000e+04), auxiliary and source values "%g".
std::string FormatElementValue(double value);
std::string FormatAuxValue(double value);

// What one build accumulates while it writes lines.
class NetlistText {
 public:
  explicit NetlistText(CircuitModel& model, int first_free_node);

  CircuitModel& model() { return model_; }

  // Lines ------------------------------------------------------------------
  // Appends "<text>\n" owned by `owner` (a part index, -1 for none, or
  // kKeepOwner to leave the owner table as it is). A line that would not fit
  // the buffers marks the build overflowed and is dropped. Returns the line
  // index or -1.
  static constexpr int kKeepOwner = -100;
  int AppendLine(std::string_view text, int owner);
  // Fills a line taken earlier with AppendLine("", owner).
  void FillLine(int index, std::string_view text);
  // Writes the empty text after the last line.
  void Terminate();
  int line_count() const { return line_count_; }

  // Nodes -------------------------------------------------------------------
  // An internal node, handed out upward from the first free node.
  std::int32_t NewNode() { return next_node_++; }
  // A node enters the node list: it counts toward the node count, and -1
  // (never traced) stops the build.
  void CountNode(std::int32_t node);
  bool has_nodes() const { return has_nodes_; }
  bool has_untraced_node() const { return untraced_; }
  std::int32_t highest_node() const { return highest_; }

  // Auxiliary elements -------------------------------------------------------
  // "rr", "cc" or "dd" + temporary number + role, its two nodes, " 0 " and
  // the value "%g". `count_nodes` puts both nodes in the node list.
  void AppendModelLine(PartKind aux_kind, std::string_view role, std::int32_t n1, std::int32_t n2,
                       double value, int owner, bool count_nodes);
  // An auxiliary diode: its parameter record is written at its temporary
  // number (the junction's IS..TT, then BV 1e12 and IBV 1e-10) and the line
  // carries 1e13 x IS.
  void AppendDiodeLine(std::string_view role, std::int32_t anode, std::int32_t cathode,
                       const DiodeParamRecord& junction, int owner, bool count_nodes);
  // Gives every temporary number back to its numbering row, in the order
  // handed out: diodes, capacitors, resistors.
  void ReturnTemporaryNumbers();

  // Outcome -----------------------------------------------------------------
  // The build cannot be analysed: more lines or longer lines than the
  // buffers hold, or no temporary number left that fits its table.
  bool overflowed() const { return overflow_; }
  // A signal generator whose value text is not a source line; its number.
  int bad_generator() const { return bad_generator_; }
  // The first line carrying a number that is not finite (a value text of
  // "1e999", a record field past the range), or -1.
  int bad_value_line() const { return bad_value_line_; }
  void SetBadGenerator(int number) {
    if (bad_generator_ == 0) bad_generator_ = number;
  }

  // The node a generator's positive terminal stands for (its series
  // resistance's inner node when it has one), by designator number.
  void RememberGeneratorNode(int number, std::int32_t node);
  std::int32_t GeneratorNode(int number) const;

 private:
  int TakeTemporaryNumber(PartKind aux_kind);

  CircuitModel& model_;
  int line_count_ = 0;
  std::int32_t next_node_;
  std::int32_t highest_ = 0;
  bool has_nodes_ = false;
  bool untraced_ = false;
  bool overflow_ = false;
  int bad_generator_ = 0;
  int bad_value_line_ = -1;
  std::vector<int> diodes_;
  std::vector<int> capacitors_;
  std::vector<int> resistors_;
  std::vector<std::int32_t> generator_nodes_;
};

// The element line of a part (AppendElementLine): netlist prefix and
// designator number, `nodes` as above, the variant, then `value`. Terminal
// nodes enter the node list, except a NOT/BUFFER gate's fourth and later and
// a flip-flop's eighth and later terminals. Returns the line index or -1.
int AppendElementLine(NetlistText& text, int part, const std::int32_t (&nodes)[kPartTerminalSlots],
                      std::string_view value, int line = -1);

// All lines of part `part` of the current tables, by its kind.
void WritePartLines(NetlistText& text, int part);
// ".vout" lines of the oscilloscope slots in use, then ".fout" lines of the
// analyser slots in use: "<keyword> <node> <slot>".
void WriteProbeLines(NetlistText& text);

// A probe line's node and probe slot.
struct ProbeLine {
  std::int32_t Net = 0;
  std::int32_t Slot = 0;
};
// The readers of the probe lines, for every instrument and engine that takes
// them: a line that starts with its keyword (".vout" as written, ".fout" in
// any case) and carries at least two more tokens, each read as the engines
// read a node (the leading number toward zero; none, or one past int's
// range, is 0). The text ends at its first NUL. False for any other line.
bool ReadVoutLine(std::string_view line, ProbeLine& out);
bool ReadFoutLine(std::string_view line, ProbeLine& out);
// An ammeter's shunt: resistor role "t" from plus to minus, owned by no part.
void WriteTesterShunt(NetlistText& text, std::int32_t plus, std::int32_t minus, double resistance);

}  // namespace zb
