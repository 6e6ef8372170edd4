#pragma once
// The in-memory circuit the schematic window owns: every table at its fixed
// capacity, the counters and flags with their start values, and the model's
// managers. The large tables live in five global blocks taken at
// construction; a block that cannot be had is reported with the standard
// out-of-memory message (which ends the program) and its tables stay empty.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/filter_coef_record.h"
#include "model/id_mng.h"
#include "model/junction_record.h"
#include "model/limits.h"
#include "model/model_host.h"
#include "model/net_allocator.h"
#include "model/part_geometry.h"
#include "model/part_param_record.h"
#include "model/part_record.h"
#include "model/parts_num_mng.h"
#include "model/pin_attributes.h"
#include "model/probe_slot.h"
#include "model/wire_record.h"
#include "model/zorder_mng.h"
#include "platform/global_memory.h"

namespace zb {

using NetlistLine = std::array<char, kNetlistLineSize>;
using SheetObjectImage = std::array<std::uint8_t, kSheetObjectRecordSize>;
using SheetObjectText = std::array<char, kSheetObjectTextSize>;
using FilterName = std::array<char, kFilterNameSize>;

class CircuitModel {
 public:
  explicit CircuitModel(ModelHost& host);
  ~CircuitModel();
  CircuitModel(const CircuitModel&) = delete;
  CircuitModel& operator=(const CircuitModel&) = delete;

  ModelHost& host() const { return host_; }
  // True when all five global blocks were obtained.
  bool IsComplete() const;

  // Makes the primary (true) or second set of the part, wire and probe tables
  // current; the junction table is not switched. Without `force` it refuses
  // (false, nothing changed) while CircuitChanged is set.
  bool SelectArraySet(bool primary, bool force);
  bool PrimarySetSelected() const { return primary_selected_; }

  // --- Tables of the current set (switched by SelectArraySet).
  std::span<PartRecord> Parts;
  std::span<WireRecord> Wires;
  std::span<ProbeSlot> ScopeProbes;
  std::span<ProbeSlot> AnalyzerProbes;
  std::span<ProbeSlot> TesterProbes;

  // --- Model block "CC-20".
  std::span<DelayParamRecord> DelayRecords;  // index designator number - 1
  std::span<PartRecord> PartsPrimary;
  std::span<PartRecord> PartsSecond;  // the netlist builder's working set
  std::span<WireRecord> WiresPrimary;
  std::span<WireRecord> WiresSecond;
  std::span<JunctionRecord> Junctions;
  std::span<PartRecord> PartCopy;  // selection copies
  std::span<WireRecord> WireCopy;
  std::span<JunctionRecord> JunctionCopy;

  // --- Parameter block "CC-40": the parts-library definition tables, then
  // the parameter tables (index designator number - 1).
  std::array<std::span<std::uint8_t>, kPartsLibraryTables> PartsLibraryTables;
  std::span<LogicParamRecord> LogicParams;
  std::span<TransformerParamRecord> TransformerParams;
  std::span<DiodeParamRecord> DiodeParams;
  std::span<TransistorParamRecord> TransistorParams;
  std::span<MosfetParamRecord> MosfetParams;
  std::span<JfetParamRecord> JfetParams;
  std::span<OpAmpParamRecord> OpAmpParams;

  // --- Netlist lines "CC-10" and the part each line belongs to.
  std::span<NetlistLine> NetlistLines;
  std::vector<std::int32_t> NetlistLinePart;

  // --- Net work: block "CC-30" (two arrays of 20,000) and two plain tables.
  std::span<std::int32_t> NetWork1;
  std::span<std::int32_t> NetWork2;
  std::vector<std::int32_t> NetTableA;  // 2400
  std::vector<std::int32_t> NetTableB;  // 1200

  // --- Sheet objects "CC-50": 460 stored records and their texts.
  std::span<SheetObjectImage> SheetObjectRecords;
  std::span<SheetObjectText> SheetObjectTexts;

  // --- Probe tables: primary and second sets, the selection copy and one
  // selection flag per slot. Every slot starts unused (net -10).
  std::array<ProbeSlot, kScopeProbeSlots> ScopeProbesPrimary{};
  std::array<ProbeSlot, kScopeProbeSlots> ScopeProbesSecond{};
  std::array<ProbeSlot, kScopeProbeSlots> ScopeProbesCopy{};
  std::array<ProbeSlot, kAnalyzerProbeSlots> AnalyzerProbesPrimary{};
  std::array<ProbeSlot, kAnalyzerProbeSlots> AnalyzerProbesSecond{};
  std::array<ProbeSlot, kAnalyzerProbeSlots> AnalyzerProbesCopy{};
  std::array<ProbeSlot, kTesterProbeSlots> TesterProbesPrimary{};
  std::array<ProbeSlot, kTesterProbeSlots> TesterProbesSecond{};
  std::array<ProbeSlot, kTesterProbeSlots> TesterProbesCopy{};
  std::array<std::int32_t, kScopeProbeSlots> ScopeProbeSelected{};
  std::array<std::int32_t, kAnalyzerProbeSlots> AnalyzerProbeSelected{};
  std::array<std::int32_t, kTesterProbeSlots> TesterProbeSelected{};

  // --- Selection lists (table indexes).
  std::vector<std::int32_t> SelectedParts;      // 500
  std::vector<std::int32_t> SelectedWires;      // 1010
  std::vector<std::int32_t> SelectedJunctions;  // 410
  // While a selection is active the copy tables hold the selected items in
  // list order (PartCopy[k] is the copy of SelectedParts[k]).
  bool SelectionActive = false;
  std::int32_t SelectedPartCount = 0;
  std::int32_t SelectedWireCount = 0;
  std::int32_t SelectedJunctionCount = 0;

  // --- Digital filters: sets 0..4 in use (filter number - 1), 5..9 for a
  // pending paste, each with its 256-byte file name; and the settings a new
  // filter takes (those of the filter whose design dialog opened last).
  std::array<FilterCoefRecord, kFilterSlots> FilterCoefs;
  std::array<FilterName, kFilterSlots> FilterNames{};
  FilterCoefRecord FilterDefaults;

  // --- Work arrays of the editing and net operations.
  std::vector<std::uint8_t> PartWork;   // 4800 bytes
  std::vector<std::uint8_t> PointWork;  // 9600 bytes
  std::vector<std::uint8_t> LinkWork;   // 4800 bytes

  // --- Counts.
  std::int32_t PartCount = 0;
  std::int32_t WireCount = 0;
  std::int32_t JunctionCount = 0;
  std::int32_t NetlistLineCount = 0;
  std::int32_t GeneratorCount = 0;  // placed signal generators
  std::int32_t FilterCount = 0;     // placed digital filters

  // --- Counters and flags. (Some parts of the program know them as
  // CircuitModified = Modified, NetlistDirty = CircuitChanged, NetlistValid =
  // NetlistReady, RestartRequestBits = AnalysisResetBits and
  // AnalyserProbeGeneration = FrqProbeNetGeneration, NetlistHasNodes =
  // FrqNetlistReady.)
  std::int32_t NetlistGeneration = 0;
  std::int32_t ProbeNetGeneration = 0;
  std::int32_t FrqProbeNetGeneration = 0;
  std::int32_t CircuitResetCount = 0;
  std::int32_t CircuitChanged = 1;
  std::int32_t NetlistReady = 0;
  std::int32_t FrqNetlistReady = 0;
  std::int32_t NodeCount = 0;  // highest node of the last netlist build
  std::int32_t Modified = 0;
  // Pending analysis rebuilds: bit 0 oscilloscope 1, bit 1 oscilloscope 2,
  // bit 2 analyser 1, bit 3 analyser 2, bit 4 the continuous analysis.
  std::int32_t AnalysisResetBits = -1;
  std::int32_t AnalysisInterval = 0;
  std::int32_t AutoAnalysis = 1;
  bool SingleStepMode = false;
  bool SingleStepRequest = false;
  std::int32_t PauseCount = 0;
  std::int32_t TesterCount = 0;
  bool UndoEnabled = true;
  bool InstrumentsOperable = true;
  // The next delay placed is a sample-and-hold (set by its command, cleared
  // by Esc and by every delay registration).
  bool SampleHoldRequest = false;

  // --- Net tracing: the allocator, the points whose connections are to be
  // checked again (grows as needed), and the tracer's per-trace state.
  NetAllocator NetAlloc;
  std::vector<SheetPoint> ChangedPoints;
  std::int32_t VisitedFarEnds = 0;
  bool GroundTouched = false;
  bool RenumberGuard = false;
  // Set when a wire was refused for the wire limit; the rubber band of the
  // wire tool is not drawn while it is set.
  bool RubberBandStopped = false;

  // --- Pin codes of every part kind ("PtsAcDef.txt"), read at set-up.
  PinAttributeTable PinAttributes;

  // --- Managers.
  IdMng Ids;
  PartsNumMng PartsNum{kNumberingCapacity};
  ZOrderMng ZOrder{kZOrderCapacity};

 private:
  // Takes a zero-filled block; on failure shows the out-of-memory message
  // with the block's code and returns null.
  platform::GlobalHandle TakeBlock(std::size_t bytes, std::string_view code);
  void AllocateSheetObjects();
  void AllocateParameters();
  void AllocateNetlistLines();
  void AllocateModel();
  void AllocateNetWork();

  ModelHost& host_;
  bool primary_selected_ = true;
  std::array<platform::GlobalHandle, 5> blocks_{};
};

}  // namespace zb
