#pragma once
// The board program's variable addresses, from its linker map when one lies
// in the program folder, else built in.
#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>

namespace zb {

enum class BoardVariable {
  kCirDt,
  kOutpt,
  kDlyb,
  kInptb,
  kOutptb,
  kTotalCtb,
  kMtxCtb,
  kDataCnt,
  kCirFlag
};
inline constexpr int kBoardVariableCount = 9;

struct BoardAddresses {
  std::array<std::uint32_t, kBoardVariableCount> Found{};  // 0 = not in the map

  // The map's address, or the built-in one when the map has none.
  std::uint32_t operator[](BoardVariable v) const;
};

// Lines after the first one holding ".data"; bad lines are skipped.
BoardAddresses ParseFirmwareMap(std::istream& in);

// "qx7702cp003.map", else "qx7702.map", in `program_folder`; all 0 when
// neither opens.
BoardAddresses ReadMapFile(const std::filesystem::path& program_folder);

}  // namespace zb
