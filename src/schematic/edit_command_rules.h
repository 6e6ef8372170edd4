#pragma once
// Rules of the schematic window's editing commands: the group codes of the
// selected switches, and the limits a new sheet object meets.
#include <cstdint>
#include <functional>
#include <string>

#include "model/circuit_model.h"

namespace zb {

inline constexpr const char* kGroupCodeCaption = "ｸﾞﾙｰﾌﾟｺｰﾄﾞ設定情報";
// The free-code message with 8, the too-many message with 16.
std::string NoFreeGroupCodeText();
std::string TooManyGroupMembersText();

enum class GroupCodeResult { kDone, kNoFreeCode, kTooManySwitches };

// 14023 (set) gives the selected switches the lowest code no switch of the
// circuit carries; 14022 (release) takes their codes away. A refused set
// changes nothing. The copies of the selection follow their parts.
GroupCodeResult ApplyGroupCode(CircuitModel& model, bool set);

// Whether a sheet object of `kind` (400, 408, 409, 410, 411) may still be
// made: text and answer boxes up to 300, command buttons (with pictures) up
// to 150, graphs up to 10. `count` tells how many objects of a kind exist.
enum class SheetObjectLimit { kAllowed, kRefusedSilently, kTextLimit };
SheetObjectLimit CheckSheetObjectLimit(std::int32_t kind,
                                       const std::function<int(std::int32_t)>& count);

}  // namespace zb
