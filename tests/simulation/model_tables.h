/*
 * Gives the test hosts one vector of parameter records per device family, each
 * kParamRecordsPerTable long. The vectors are filled by designator number through Set and lent to
 * the engine as a ParamTables view. MakeRecord builds one record from a word and a list of
 * doubles, for tests that need a record with set values.
 */
#pragma once
// Parameter tables of 700 records each, as the schematic holds them, for the
// test hosts; and a record built from its word and its doubles in order.
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "model/contract_limits.h"
#include "model/part_param_record.h"
#include "simulation/engine_host.h"

namespace zb::test {

// The doubles fill values from index 0 in the order given; any entry not listed keeps its
// default-constructed content.
template <class Record>
Record MakeRecord(int word, std::initializer_list<double> doubles) {
  Record r;
  r.word = word;
  int i = 0;
  for (double d : doubles) r.values[i++] = d;
  return r;
}

struct ModelTables {
  template <class Record>
  using Table = std::vector<Record>;

  Table<OpAmpParamRecord> OpAmp = Table<OpAmpParamRecord>(kParamRecordsPerTable);
  Table<DiodeParamRecord> Diode = Table<DiodeParamRecord>(kParamRecordsPerTable);
  Table<TransistorParamRecord> Transistor = Table<TransistorParamRecord>(kParamRecordsPerTable);
  Table<JfetParamRecord> Jfet = Table<JfetParamRecord>(kParamRecordsPerTable);
  Table<MosfetParamRecord> Mosfet = Table<MosfetParamRecord>(kParamRecordsPerTable);
  Table<LogicParamRecord> Logic = Table<LogicParamRecord>(kParamRecordsPerTable);
  Table<TransformerParamRecord> Transformer = Table<TransformerParamRecord>(kParamRecordsPerTable);

  // The record of designator number `designator` in its family's table.
  template <class Record>
  void Set(int designator, const Record& record) {
    // Designators count from 1, so designator 3 goes to index 2 of its family's vector.
    TableOf<Record>()[designator - 1] = record;
  }

  // The seven tables are given positionally, so their order here has to match the order
  // ParamTables takes them in.
  ParamTables View() const { return {OpAmp, Diode, Transistor, Jfet, Mosfet, Logic, Transformer}; }

 private:
  // The family vector is chosen at compile time. A record type outside the seven families fails
  // the static_assert, so Set cannot compile for an unknown type.
  template <class Record>
  Table<Record>& TableOf() {
    if constexpr (std::is_same_v<Record, OpAmpParamRecord>) {
      return OpAmp;
    } else if constexpr (std::is_same_v<Record, DiodeParamRecord>) {
      return Diode;
    } else if constexpr (std::is_same_v<Record, TransistorParamRecord>) {
      return Transistor;
    } else if constexpr (std::is_same_v<Record, JfetParamRecord>) {
      return Jfet;
    } else if constexpr (std::is_same_v<Record, MosfetParamRecord>) {
      return Mosfet;
    } else if constexpr (std::is_same_v<Record, LogicParamRecord>) {
      return Logic;
    } else {
      static_assert(std::is_same_v<Record, TransformerParamRecord>);
      return Transformer;
    }
  }
};

}  // namespace zb::test
