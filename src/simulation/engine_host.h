#pragma once
// Everything an analysis engine needs of the rest of the program: the parts
// and parameter tables of the schematic, the generators' signal files, the
// random source, message boxes, LED redraws and tester notices. The schematic
// window implements it; tests use small fakes. Every query has a harmless
// default so a host implements only what its circuits use.
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "model/part_param_record.h"

namespace zb {

struct FilterState;

// The schematic's parameter tables, index designator number - 1. A circuit
// with an element numbered outside 1..700 is refused (ParseOutcome); a
// number the host's table does not reach reads a record of zeros.
struct ParamTables {
  std::span<const OpAmpParamRecord> OpAmp;
  std::span<const DiodeParamRecord> Diode;
  std::span<const TransistorParamRecord> Transistor;
  std::span<const JfetParamRecord> Jfet;
  std::span<const MosfetParamRecord> Mosfet;
  std::span<const LogicParamRecord> Logic;
  std::span<const TransformerParamRecord> Transformer;
};

// What the engines read of one digital filter's coefficient record.
struct FilterRecordInfo {
  int32_t ArrayLength = 0;  // 0 = no arrays (the filter is not designed)
  double A0 = 0.0;          // first entries of the record's two arrays
  double B0 = 0.0;
  double SampleRate = 0.0;
  int32_t Aux = 0;  // the int at byte 41
};

class EngineHost {
 public:
  virtual ~EngineHost() = default;

  // The parameter tables the elements take their models from; they must
  // stay in place while a build reads them.
  virtual ParamTables GetParamTables() { return {}; }

  // The part whose designator text equals an element name (FindPartByName),
  // as a part index, or -1.
  virtual int FindPartByName(std::string_view element_name) {
    (void)element_name;
    return -1;
  }
  // The part's value text (CP932 bytes, as stored).
  virtual std::string PartValueText(int part) {
    (void)part;
    return {};
  }
  // The part's variant word.
  virtual int32_t PartVariant(int part) {
    (void)part;
    return 0;
  }
  // Supply voltage of the op-amp part of that element name: the second
  // TAB-separated field of its label text, 11 when absent.
  virtual double OpAmpSupplyVoltage(std::string_view element_name) {
    (void)element_name;
    return 11.0;
  }

  // Digital filter number 1..5.
  virtual bool GetFilterRecord(int number, FilterRecordInfo& out) {
    (void)number, (void)out;
    return false;
  }
  // Designs the coefficients of every filter state with a length; with
  // `override_rate` the records' sampling frequency is replaced by `rate`.
  virtual void DesignFilters(std::span<FilterState> states, double rate, bool override_rate) {
    (void)states, (void)rate, (void)override_rate;
  }

  // Sample of generator `generator` (1-based) channel `channel` at `time`;
  // may move `time` back into the signal file's length.
  virtual double SignalValue(int generator, int channel, double& time) {
    (void)generator, (void)channel, (void)time;
    return 0.0;
  }
  // Data length of the generator's signal-file input; 0 = none loaded.
  virtual int32_t SignalDataLength(int generator) {
    (void)generator;
    return 0;
  }

  // Seed for the noise waveform at each restart: the calendar time, unless a
  // test injects a fixed one.
  virtual uint32_t NoiseSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

  // Message box (UTF-8 texts) owned by the schematic window.
  virtual int ShowMessage(std::string_view text, std::string_view caption, unsigned flags);

  // The continuous analysis' effects on the schematic and the testers.
  virtual void DrawLedState(int part, double current, bool lit) {
    (void)part, (void)current, (void)lit;
  }
  virtual void NotifyTesters() {}
};

}  // namespace zb
