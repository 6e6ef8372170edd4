#pragma once
// Adding one part to the circuit: by the placing tool (a new part with the
// defaults of its kind) or when a moved, copied or pasted set is committed (a
// copy whose parameter data moves to its new designator number). The limits
// are tested first; a refused part leaves the circuit as it was.
#include <cstdint>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

// RegisterPart results.
inline constexpr int kRegisterDone = 0;
inline constexpr int kRegisterPositionTaken = 2;
inline constexpr int kRegisterGeneratorLimit = 3;
inline constexpr int kRegisterFilterLimit = 4;
inline constexpr int kRegisterPartLimit = 5;
inline constexpr int kRegisterTerminalLimit = 6;
inline constexpr int kRegisterBadKind = 7;

inline constexpr std::string_view kRegisterCaption = "部品登録 ｴﾗｰ情報";
inline constexpr std::string_view kRegisterPositionText = "同じ座標に部品を置く事はできません！";
inline constexpr std::string_view kRegisterGeneratorText =
    "使用できるｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀの台数\nを越えてしまいました！";
inline constexpr std::string_view kRegisterFilterText =
    "使用できるﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀの数を\n越えてしまいました！";
inline constexpr std::string_view kRegisterPartsText =
    "使用部品個数が最大を越えてしまいました！\nこれ以上部品を使えません。";
inline constexpr std::string_view kRegisterGroundsText =
    "ｱｰｽの使用個数が最大を越えてしまいました！\nこれ以上使えません。";
inline constexpr std::string_view kRegisterTerminalsText =
    "一つのﾉｰﾄﾞに５個以上の部品は接続出来ません！\n部品は登録されませんでした。";

// The placing tool's state when a new part is placed.
struct PartPlacement {
  PartKind kind = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  int rotation = 0;     // quarter turns
  int mirror_bits = 0;  // bit 0 mirror, bit 1 the second flip
};

// `source` -1 places a new part as `placement` says; 0 or above registers the
// selection copy PartCopy[source]. With `build_netlist` the netlist is rebuilt
// (with an undo checkpoint) after a success. Returns kRegisterDone or the
// reason of the refusal; every refusal has shown its message.
int RegisterPart(CircuitModel& model, int source, bool build_netlist,
                 const PartPlacement& placement = {});

// The voltage at which 10 mA flows through a diode record's breakdown.
double ZenerVoltage(const DiodeParamRecord& record);

}  // namespace zb
