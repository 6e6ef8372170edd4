#pragma once
// A part whose terminals may have changed (the op-amp given or robbed of its
// supply pins, a logic part given another function or input count, a
// computing part another form) is joined to the nets again.
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

// The refusal of a change that would put a fifth part terminal at a point.
inline constexpr std::string_view kPartChangeTerminalsText =
    "一つのﾉｰﾄﾞに５個以上の部品は接続出来ません！";
inline constexpr std::string_view kPartChangeCaption = "部品の設定エラー";

// Part `index` was `before` until its kind or variant changed. When that
// moved, added or took away terminals, the part leaves its old nets, a
// junction it leaves on a straight run goes, and every point it left or
// came to is traced again, so that the nets follow the drawing. A terminal
// that would be a fifth part terminal at its point refuses the change: the
// part gets its kind and variant back, the message is shown, and the result
// is false. Nothing for an index outside the part table (false).
bool UpdatePartNets(CircuitModel& model, int index, const PartRecord& before);

}  // namespace zb
