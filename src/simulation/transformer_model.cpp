#include "simulation/transformer_model.h"

#include "simulation/device_models.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

constexpr int kIeqSlot = 0;
constexpr int kReqSlot = 1;
constexpr int kPrevCurrentSlot = 2;
constexpr int kBranchSlot = ElementTable::kBranchSlot;

// Couples branch row `j` as v(a) - v(b) = ratio (v(c) - v(d)), the branch
// current leaving a and entering c scaled by the ratio.
void StampRatio(double* const* G, int j, int a, int b, int c, int d, double ratio) {
  G[a][j] -= 1.0;
  G[j][a] -= 1.0;
  G[b][j] += 1.0;
  G[j][b] += 1.0;
  G[c][j] += ratio;
  G[j][c] += ratio;
  G[d][j] -= ratio;
  G[j][d] -= ratio;
}

}  // namespace

bool SetUpTransformer(SetUpContext& ctx, int k) {
  ctx.Table->Transformer[k].Model = ctx.LinkModel(k, ctx.Models.Transformer);
  return true;
}

int TransformerUnknowns(const ElementRecord& element) {
  if (element.SubLetter() == '1') return 2;
  if (element.SubLetter() == '2') return 3;
  return 4;
}

void StampTransformer(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  // The engine hands out as many branch unknowns as the row counts.
  const int branches = TransformerUnknowns(e);
  if (!NodesPresent(e, branches + 2)) return;
  const TransformerParamRecord& m = table.Transformer[k].Model;
  double* st = table.State[k].Slot.data();
  const int j = ctx.Branch;
  const int a = e.Nodes[0];
  const int b = e.Nodes[1];
  const int c = e.Nodes[2];
  const int d = e.Nodes[3];

  if (ctx.Iteration == 0) {
    st[kReqSlot] = ctx.IsDcPoint() ? 1e-30 : e.Value / ctx.H;
    st[kBranchSlot] = j;
    st[kPrevCurrentSlot] = ctx.PrevStep[j];
    st[kIeqSlot] = -st[kReqSlot] * st[kPrevCurrentSlot];
  }

  double* const* G = ctx.G;
  // Magnetising branch, as an inductor.
  G[a][j] -= 1.0;
  G[j][a] -= 1.0;
  G[b][j] += 1.0;
  G[j][b] += 1.0;
  G[j][j] -= st[kReqSlot];
  ctx.Rhs[j] += st[kIeqSlot];

  StampRatio(G, j + 1, a, b, c, d, m[TransformerParam::N1]);
  if (branches >= 3) {
    // Second primary section b-e: v(a) - v(b) = n2 (v(b) - v(e)).
    const int ee = e.Nodes[4];
    StampRatio(G, j + 2, a, b, b, ee, m[TransformerParam::N2]);
  }
  if (branches >= 4) {
    const int f = e.Nodes[5];
    StampRatio(G, j + 3, a, b, d, f, m[TransformerParam::N3]);
  }
}

int TransformerAcUnknowns(const ElementRecord& element) { return TransformerUnknowns(element) - 1; }

void StampTransformerAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                        const TransformerParamRecord& record, int k, double inv_w) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e) return;
  const int rows = TransformerAcUnknowns(*e);
  if (!AcNodesBelow(*e, rows + 3, kMatrixSize) || k < 0 || k + rows > kMatrixSize) return;
  const int n0 = e->Nodes[0];
  const int n1 = e->Nodes[1];
  AddAcConductance(im, n0, n1, -inv_w * e->Value);
  // The primary's current leaves n0 on every branch row: v(n0) - v(n1) =
  // ratio (v(c) - v(d)) for the winding section c-d.
  auto couple = [&](int j, int c, int d, double ratio) {
    re[n0][j] -= 1.0;
    re[j][n0] -= 1.0;
    re[n1][j] += 1.0;
    re[j][n1] += 1.0;
    re[c][j] += ratio;
    re[j][c] += ratio;
    re[d][j] -= ratio;
    re[j][d] -= ratio;
  };
  couple(k, e->Nodes[2], e->Nodes[3], record[TransformerParam::N1]);
  if (rows >= 2) couple(k + 1, n1, e->Nodes[4], record[TransformerParam::N2]);
  if (rows >= 3) couple(k + 2, e->Nodes[3], e->Nodes[5], record[TransformerParam::N3]);
}

}  // namespace zb
