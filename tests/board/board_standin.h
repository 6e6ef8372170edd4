#pragma once
// Controls of the stand-in board driver (libzbboardstandin.so), reached
// through its one extra export, StandInControl(op, argument, out).
#include <cstdint>

namespace zb::standin {

enum Op : int {
  kReset = 0,          // a fresh board
  kRefuseOpen = 1,     // argument: 1 refuses every open
  kWriteLimit = 2,     // argument: bytes a write takes at most, -1 all
  kFailRead = 3,       // argument: 1 fails every read
  kReplyPiece = 4,     // argument: bytes a read delivers at most, 0 all, -1 none
  kBlockAddress = 5,   // argument: the block address the reply carries
  kPacketCount = 6,    // result: packets written
  kPacket = 7,         // argument: index; out: 65792 bytes; result: its length
  kOpenCount = 8,      // result: successful opens
  kCloseCount = 9,     // result: closes
  kLastPurge = 10,     // result: the last purge mask
  kReplyAddress = 11,  // argument: the "CirDt" address the board answers on
  kIsOpen = 12,        // result: 1 while a device is open
  kLastTimeouts = 13,  // result: read time-out * 1000 + write time-out
};

using ControlFunction = long (*)(int op, long argument, void* out);

inline constexpr const char* kLibraryName = "libzbboardstandin.so";

}  // namespace zb::standin
