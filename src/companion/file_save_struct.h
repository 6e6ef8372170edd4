#pragma once
// The record through which the program hands a whole circuit to the
// library's FileSave: pointers to the model's tables and the instruments'
// settings records, valid for the duration of one call. The library only
// reads through them, except for the two flags.
#include <array>
#include <cstdint>

#include "companion/background_brush_record.h"
#include "companion/bar_layout_record.h"
#include "companion/limits.h"
#include "companion/view_placement_record.h"
#include "model/filter_coef_record.h"
#include "model/junction_record.h"
#include "model/part_param_record.h"
#include "model/part_record.h"
#include "model/parts_num_mng.h"
#include "model/wire_record.h"

namespace zb {

// Byte images of the instruments' and sheet objects' settings records, which
// are stored whole. A sheet-object record's bytes 16..19 are its text
// reference in memory; the file gets 0 there.
using ScopeRecordImage = std::array<std::uint8_t, kOscRecordSize>;
using AnalyzerRecordImage = std::array<std::uint8_t, kFrqRecordSize>;
using TesterRecordImage = std::array<std::uint8_t, kTesterRecordSize>;
using SheetObjectRecordImage = std::array<std::uint8_t, kSheetObjectRecordSize>;

// Text to double: the program's ParseSiValue.
using NumberParser = double (*)(const char* text);

// Windows are compared with each other only, never looked into: an
// instrument's number is its index in the window table that holds it.
using InstrumentWindow = const void*;

struct FileSaveStruct {
  const BackgroundBrushRecord* background_brush = nullptr;
  // The circuit's file-kind word. Files are always written as
  // kFileKindCircuit, so the value is informative only.
  std::int32_t file_kind = kFileKindCircuit;
  const PartsNumMng* numbering = nullptr;
  // Oscilloscope and analyser windows from the back to the front, ended by
  // null (at most four).
  const InstrumentWindow* instrument_list = nullptr;
  const BarLayoutRecord* bar_layout = nullptr;
  const ViewPlacementRecord* view_placement = nullptr;

  // Collected sheet objects: kind per object (400, 408..413; 0 = not to be
  // saved), its record and its NUL-ended text (at most 3200 bytes with the
  // NUL). The texts travel beside the records because a record's 4-byte
  // reference slot cannot hold a pointer here.
  std::int32_t sheet_object_count = 0;
  const std::int32_t* sheet_object_kinds = nullptr;
  const SheetObjectRecordImage* sheet_object_records = nullptr;
  const char* const* sheet_object_texts = nullptr;

  // Instrument windows (null = none) and records, index = instrument number.
  const InstrumentWindow* scope_windows = nullptr;  // 2
  const ScopeRecordImage* scope_records = nullptr;  // 2
  const InstrumentWindow* analyzer_windows = nullptr;
  const AnalyzerRecordImage* analyzer_records = nullptr;
  const InstrumentWindow* tester_windows = nullptr;  // 8
  const TesterRecordImage* tester_records = nullptr;

  // Cleared after a successful save that the user asked for.
  std::int32_t* untitled_flag = nullptr;
  std::int32_t* modified_flag = nullptr;

  std::int32_t analysis_interval = 0;  // milliseconds
  std::int32_t part_count = 0;
  const PartRecord* parts = nullptr;
  NumberParser number_parser = nullptr;

  // Generator line tables in the order sin, cos, pulse, tria, rmpu, rmpd,
  // ext, imp, noise; each an array of 80-byte line texts, index = generator
  // number - 1.
  std::array<const char* const*, 9> generator_lines{};
  std::int32_t generator_count = 0;  // highest generator number, 0..8
  // 8 signal-file paths (256 bytes each), index = generator number - 1.
  const char* const* signal_file_names = nullptr;
  // Text payload of kind-72 parts, index = designator number - 1 (700
  // entries); null, or a null entry, stores an empty text.
  const char* const* kind72_texts = nullptr;

  std::int32_t wire_count = 0;
  const WireRecord* wires = nullptr;
  std::int32_t junction_count = 0;
  const JunctionRecord* junctions = nullptr;

  const FilterCoefRecord* filter_sets = nullptr;  // 5, index = filter number - 1
  const char* const* filter_names = nullptr;      // 5; empty = no coefficient file

  // Parameter tables, 700 records each, index = designator number - 1.
  const LogicParamRecord* logic_params = nullptr;
  const JfetParamRecord* jfet_params = nullptr;
  const MosfetParamRecord* mosfet_params = nullptr;
  const TransformerParamRecord* transformer_params = nullptr;
  const DiodeParamRecord* diode_params = nullptr;
  const TransistorParamRecord* transistor_params = nullptr;
  const OpAmpParamRecord* opamp_params = nullptr;
};

}  // namespace zb
