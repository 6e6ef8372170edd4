// Every header of the circuit model beside every header of the engines: one
// translation unit must take both, so that the model's records can be handed
// to the engines as they are.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/circuit_file_messages.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_file_stream.h"
#include "model/circuit_model.h"
#include "model/contract_limits.h"
#include "model/designator_text.h"
#include "model/filter_coef_record.h"
#include "model/generator_lines.h"
#include "model/id_mng.h"
#include "model/instrument_position.h"
#include "model/junction_record.h"
#include "model/limits.h"
#include "model/model_host.h"
#include "model/net_allocator.h"
#include "model/net_tracing.h"
#include "model/netlist_builder.h"
#include "model/netlist_nodes.h"
#include "model/netlist_text.h"
#include "model/part_geometry.h"
#include "model/part_kind.h"
#include "model/part_param_defaults.h"
#include "model/part_param_record.h"
#include "model/part_record.h"
#include "model/part_registration.h"
#include "model/parts_num_mng.h"
#include "model/pin_attributes.h"
#include "model/probe_slot.h"
#include "model/reader_host.h"
#include "model/record_text.h"
#include "model/sample_hold_chain.h"
#include "model/signal_file_slots.h"
#include "model/stored_records.h"
#include "model/value_text_steps.h"
#include "model/wire_record.h"
#include "model/wires_junctions.h"
#include "model/zorder_mng.h"
#include "simulation/ac_device_tables.h"
#include "simulation/ac_dispatch.h"
#include "simulation/ac_matrix.h"
#include "simulation/ac_result_view.h"
#include "simulation/ac_stamp.h"
#include "simulation/analysis_result_view.h"
#include "simulation/bjt_model.h"
#include "simulation/cir_analysis.h"
#include "simulation/device_blocks.h"
#include "simulation/device_models.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/element_dispatch.h"
#include "simulation/element_record.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/engine_core.h"
#include "simulation/engine_host.h"
#include "simulation/engine_policy.h"
#include "simulation/fet_model.h"
#include "simulation/flip_flops.h"
#include "simulation/frq_analysis.h"
#include "simulation/global_array.h"
#include "simulation/growable_records.h"
#include "simulation/limits.h"
#include "simulation/linear_solver.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/measurement_tracing.h"
#include "simulation/netlist_parser.h"
#include "simulation/newton_iteration.h"
#include "simulation/opamp_model.h"
#include "simulation/passive_elements.h"
#include "simulation/source_waveform.h"
#include "simulation/stamp_context.h"
#include "simulation/stepped_window.h"
#include "simulation/transformer_model.h"
#include "simulation/trn_analysis.h"
#include "test_engine_host.h"

namespace zb {
namespace {

// Each element record has one node slot per part terminal and a name buffer one netlist line long,
// so a model line or terminal list can be copied into an element record with no truncation or
// resizing.
static_assert(kPartTerminalSlots == std::tuple_size_v<decltype(ElementRecord::Nodes)>);
static_assert(kNetlistLineSize == std::tuple_size_v<decltype(ElementRecord::Name)>);

// The host's parameter tables hold a zener record at designator 2 and a transformer record at
// designator 1. The element names dz2 and t21 then select those records, and the engine's blocks
// must hold records equal to them.
TEST(ModelAndEngineHeaders, TheModelsRecordsReachTheEngineUnchanged) {
  test::TestEngineHost host;
  const DiodeParamRecord zener = NewDiodeParams(kKindZener);
  const TransformerParamRecord transformer = NewTransformerParams(kKindTransformerPrimaryTap);
  // Set is keyed by designator number, so these records sit where the parse of dz2 and t21 looks
  // them up.
  host.params.Set(2, zener);
  host.params.Set(1, transformer);
  ElementDispatch dispatch;
  // Without the element routines registered, Build would have no routines to set up the diode and
  // transformer lines.
  RegisterAllElementRoutines(dispatch);
  EngineCore engine(EnginePolicy::Continuous(), dispatch, host);
  // These are two element lines with no directives, so they become elements 0 and 1 in line order.
  const std::vector<std::string_view> lines = {"dz2 1 0 0 1", "t21 1 0 2 0 3 0 1e-3"};
  // The input is the line views and an empty part list, so no line has a part. The count is the
  // number of element lines read.
  ASSERT_EQ(engine.Build({lines, {}}, BuildMode::kFreshStart).Count, 2);
  // The family blocks are indexed by element position, so Diode[0] is the block of the first line
  // and Transformer[1] the block of the second.
  EXPECT_EQ(engine.Table().Diode[0].Model, zener);
  EXPECT_EQ(engine.Table().Transformer[1].Model, transformer);
}

}  // namespace
}  // namespace zb
