#pragma once
// Parameter records of a new part: the values a part gets when the model
// library is not in charge. Kinds outside a family's set get that family's
// first kind.
#include <cstdint>

#include "model/part_kind.h"
#include "model/part_param_record.h"

namespace zb {

OpAmpParamRecord NewOpAmpParams();
DiodeParamRecord NewDiodeParams(PartKind kind);  // 34, 42 or 43
TransistorParamRecord NewTransistorParams(PartKind kind);
JfetParamRecord NewJfetParams(PartKind kind);
MosfetParamRecord NewMosfetParams(PartKind kind);
LogicParamRecord NewLogicParams();
TransformerParamRecord NewTransformerParams(PartKind kind);
DelayParamRecord NewDelayParams(std::int32_t variant);

}  // namespace zb
