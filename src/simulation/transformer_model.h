#pragma once
// The transformer (element letter 't': "t1" no centre tap, "t2" primary
// centre tap, "t3" both): the primary is the magnetising inductance, every
// further winding section is tied to the primary by an ideal voltage ratio.
#include <span>

#include "model/part_param_record.h"
#include "simulation/ac_stamp.h"
#include "simulation/element_record.h"

namespace zb {

struct ElementTable;
struct SetUpContext;
struct StampContext;

// Links the model.
bool SetUpTransformer(SetUpContext& ctx, int k);
// Winding currents: "t1" 2, "t2" 3, any other 4.
int TransformerUnknowns(const ElementRecord& element);

// Element routine of 't'. Nodes: 0, 1 primary; 2, 3 secondary; 4 far end of
// the second primary section; 5 far end of the second secondary section.
// Branch unknowns ctx.Branch .. ctx.Branch + TransformerUnknowns(element) - 1.
void StampTransformer(StampContext& ctx, ElementTable& table, int k);

// Extra rows of the AC stamp: "t1" 1, "t2" 2, any other 3 (the magnetising
// inductance needs none there).
int TransformerAcUnknowns(const ElementRecord& element);

// AC routine of 't': the primary's inductance (the element's value holds
// 1/L) and the winding ratios of `record` on the branch rows k, k + 1, k + 2.
void StampTransformerAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                        const TransformerParamRecord& record, int k, double inv_w);

}  // namespace zb
