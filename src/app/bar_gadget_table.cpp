#include "app/bar_gadget_table.h"

#include <array>

namespace zb {
namespace {

using Table = std::array<BarGadget, kBarGadgetCount>;

struct Filler {
  Table& t;
  int i;
  Filler& B(int picture, int command) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kButton, picture, command, 0};
    return *this;
  }
  Filler& B(int command) { return B(command, command); }
  Filler& S(int size) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kSeparator, 0, 0, size};
    return *this;
  }
  Filler& G(int size) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kGrip, 0, 0, size};
    return *this;
  }
  Filler& End() {
    ++i;
    return *this;
  }
};

Table Build() {
  Table t{};
  Filler large{t, 0};
  large.G(12).B(2245, 24331).B(2244, 24332).B(2242, 24333);
  large.S(10).B(2203, 801).B(2204, 802).B(2205, 803).B(2206, 804).B(2208, 806);
  large.S(10).B(2209, 811).B(2210, 812).B(2211, 813).B(2212, 814).B(2213, 815);
  large.S(10).B(2248, 2117);
  large.S(20).B(2241, 24337).B(2240, 24340);
  large.S(10).B(2239, 2001);
  large.S(30).B(2253, 24402).End();
  large.G(12).B(2226, 341);
  large.S(10).B(1196, 391).B(1197, 392).B(1198, 393).B(1199, 394).B(1195, 395).B(1194, 396).B(1192,
                                                                                              397);
  large.S(10).B(2228, 351).B(2229, 352).B(2230, 353).B(2231, 354).B(1189, 401);
  large.S(10).B(2214, 822).B(2215, 823).B(2216, 831).B(2217, 832).B(2234, 382).B(2235, 383);
  large.B(2237, 385).B(2238, 386).B(2250, 387).B(2251, 388).B(1165, 426).B(1164, 427);
  large.B(1163, 428).B(2225, 845).B(2218, 835).B(2200, 390).B(2219, 866).B(2220, 837);
  large.B(2221, 841).B(2222, 842).B(2223, 843).B(2224, 844).End();
  large.B(2249, 2117).End();

  Filler small{t, 75};
  small.G(10).B(24331).B(24332).B(24333);
  small.S(6).B(801).B(802).B(803).B(804).B(806);
  small.S(6).B(811).B(812).B(813).B(814).B(815);
  small.S(6).B(2117);
  small.S(10).B(24337).B(24340);
  small.S(6).B(2001);
  small.S(20).B(24402).End();
  small.G(10).B(341);
  small.S(6).B(391).B(392).B(393).B(394).B(395).B(396).B(397);
  small.S(6).B(351).B(352).B(353).B(354).B(401);
  small.S(6).B(822).B(823).B(831).B(832).B(382).B(383).B(385).B(386).B(387).B(388).B(426);
  small.B(427).B(428).B(845).B(835).B(390).B(866).B(837).B(841).B(842).B(843).B(844).End();
  small.B(2118, 2117).End();
  return t;
}

const Table& TheTable() {
  static const Table table = Build();
  return table;
}

}  // namespace

std::span<const BarGadget> BarGadgetTable() { return TheTable(); }

std::vector<int> BarGadgetRun(int start) {
  std::vector<int> run;
  const Table& t = TheTable();
  for (int i = start; i >= 0 && i < kBarGadgetCount; ++i) {
    if (t[static_cast<std::size_t>(i)].kind == BarGadget::kEmpty) break;
    run.push_back(i);
  }
  return run;
}

PictureSize BarPictureSize(int picture, bool large) {
  if (large) return picture == 2253 ? PictureSize{48, 32} : PictureSize{32, 32};
  return picture == 24402 ? PictureSize{30, 20} : PictureSize{20, 20};
}

}  // namespace zb
