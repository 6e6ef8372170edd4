/*
 * Picks, at compile time, the circuit model's table for a parameter record type, so code written
 * once per record type reaches the matching family; the returned span views that table in place.
 */
#pragma once
// The model's parameter table that holds a record type (index designator
// number - 1).
#include <span>
#include <type_traits>

#include "model/circuit_model.h"

namespace zb {

template <class Record>
std::span<Record> ParamTableOf(CircuitModel& m) {
  if constexpr (std::is_same_v<Record, OpAmpParamRecord>) {
    return m.OpAmpParams;
  } else if constexpr (std::is_same_v<Record, DiodeParamRecord>) {
    return m.DiodeParams;
  } else if constexpr (std::is_same_v<Record, TransistorParamRecord>) {
    return m.TransistorParams;
  } else if constexpr (std::is_same_v<Record, JfetParamRecord>) {
    return m.JfetParams;
  } else if constexpr (std::is_same_v<Record, MosfetParamRecord>) {
    return m.MosfetParams;
  } else if constexpr (std::is_same_v<Record, LogicParamRecord>) {
    return m.LogicParams;
  } else if constexpr (std::is_same_v<Record, TransformerParamRecord>) {
    return m.TransformerParams;
  } else {
    // Any record type other than the eight listed stops compilation here instead of reaching a
    // wrong table.
    static_assert(std::is_same_v<Record, DelayParamRecord>);
    return m.DelayRecords;
  }
}

}  // namespace zb
