// A stand-in for the board's USB driver: the seven entry points the link
// binds, behaving like the training board, and one control function.
#include "board_standin.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// All driver state lives in this one global. The exported functions read and change it, and
// StandInControl sets it up or reports it. The default reply address equals the address the
// records test builds its read request for.
struct Board {
  bool refuse_open = false;
  // -1 accepts whole writes; otherwise a write takes at most this many bytes and reports the
  // shorter count in *written.
  long write_limit = -1;
  bool fail_read = false;
  // 0 lets a read deliver everything pending, a positive value caps each read, and a negative
  // value delivers nothing.
  long reply_piece = 0;
  std::uint32_t block_address = 0x0C310000;
  std::uint32_t reply_address = 0x0C3042F4;
  bool open = false;
  long opens = 0;
  long closes = 0;
  // Both stay -1 until the first purge or time-out call.
  long last_purge = -1;
  long last_timeouts = -1;
  std::vector<std::vector<std::uint8_t>> packets;
  // Reply bytes not yet read; FT_Read consumes them from the front.
  std::vector<std::uint8_t> pending;
};

// Only the address of device_token is used. FT_OpenEx hands it out as the handle, and Valid
// accepts no other pointer.
Board board;
int device_token;

// Status values the entry points return; 0 means success.
constexpr std::uint32_t kOk = 0;
constexpr std::uint32_t kInvalidHandle = 1;
constexpr std::uint32_t kDeviceNotFound = 2;
constexpr std::uint32_t kIoError = 4;

// Little-endian read. The top byte is widened to 32 unsigned bits before the 24-bit shift, so the
// shift never goes through signed int.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Appends the lowest byte first, so 0x00140105 becomes 05 01 14 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A handle counts as valid only while a device is open, so calls after FT_Close fail with
// kInvalidHandle.
bool Valid(void* handle) { return board.open && handle == &device_token; }

// Run inside the program, the stand-in shows what the board was sent: one
// line of hexadecimal bytes per packet in the file this variable names.
void LogPacket(const std::uint8_t* bytes, std::uint32_t size) {
  const char* path = std::getenv("ZB_BOARD_STANDIN_LOG");
  if (!path) return;
  // Opens in append mode and reopens and closes the file for each packet, so packets accumulate
  // across writes in order.
  if (std::FILE* f = std::fopen(path, "a")) {
    for (std::uint32_t i = 0; i < size; ++i) std::fprintf(f, "%02x", bytes[i]);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

}  // namespace

// C linkage and default visibility keep the exported names unmangled and visible to a dynamic
// loader.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

STANDIN_EXPORT std::uint32_t FT_OpenEx(void* argument, std::uint32_t flags, void** handle) {
  const char* text = static_cast<const char*>(argument);
  // Opening succeeds only with flags 1 and exactly the text "VOVAR001". Any failure leaves *handle
  // untouched. An open while already open is counted again.
  if (board.refuse_open || flags != 1 || !text || std::string(text) != "VOVAR001") {
    return kDeviceNotFound;
  }
  board.open = true;
  ++board.opens;
  *handle = &device_token;
  return kOk;
}

STANDIN_EXPORT std::uint32_t FT_Close(void* handle) {
  if (!Valid(handle)) return kInvalidHandle;
  board.open = false;
  ++board.closes;
  return kOk;
}

STANDIN_EXPORT std::uint32_t FT_Write(void* handle, void* buffer, std::uint32_t count,
                                      std::uint32_t* written) {
  if (!Valid(handle)) return kInvalidHandle;
  std::uint32_t taken = count;
  if (board.write_limit >= 0 && taken > static_cast<std::uint32_t>(board.write_limit))
    taken = static_cast<std::uint32_t>(board.write_limit);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // Only the accepted bytes are recorded and logged. A write limit below 20 therefore also keeps
  // the read request from being answered.
  board.packets.emplace_back(bytes, bytes + taken);
  LogPacket(bytes, taken);
  *written = taken;
  // A whole read request on the block's variable is answered with the block
  // address in bytes 16 to 19.
  if (taken == 20 && (bytes[4] | (bytes[5] << 8)) == 0x105 &&
      Le32(bytes + 8) == board.reply_address) {
    // A new request replaces any unread earlier reply. The reply repeats the request's first four
    // words and puts block_address where the request had zeros, 20 bytes in all.
    board.pending.clear();
    for (std::uint32_t w : {0x00020003u, 0x00140105u, board.reply_address, 4u})
      Put32(board.pending, w);
    Put32(board.pending, board.block_address);
  }
  return kOk;
}

STANDIN_EXPORT std::uint32_t FT_Read(void* handle, void* buffer, std::uint32_t count,
                                     std::uint32_t* received) {
  *received = 0;
  if (!Valid(handle)) return kInvalidHandle;
  if (board.fail_read) return kIoError;
  std::size_t n = std::min<std::size_t>(count, board.pending.size());
  if (board.reply_piece < 0) n = 0;
  // For example, with 20 bytes pending and reply_piece 8, successive reads return 8, 8 and 4
  // bytes.
  if (board.reply_piece > 0)
    n = std::min<std::size_t>(n, static_cast<std::size_t>(board.reply_piece));
  std::memcpy(buffer, board.pending.data(), n);
  // Delivered bytes are removed from the front, so the rest comes out in order on later reads.
  board.pending.erase(board.pending.begin(), board.pending.begin() + static_cast<long>(n));
  *received = static_cast<std::uint32_t>(n);
  return kOk;
}

STANDIN_EXPORT std::uint32_t FT_SetTimeouts(void* handle, std::uint32_t read, std::uint32_t write) {
  if (!Valid(handle)) return kInvalidHandle;
  // Packs both time-outs into one number: 50 and 50 become 50050.
  board.last_timeouts = static_cast<long>(read) * 1000 + write;
  return kOk;
}

STANDIN_EXPORT std::uint32_t FT_ResetDevice(void* handle) {
  return Valid(handle) ? kOk : kInvalidHandle;
}

STANDIN_EXPORT std::uint32_t FT_Purge(void* handle, std::uint32_t mask) {
  if (!Valid(handle)) return kInvalidHandle;
  board.last_purge = mask;
  // A purge drops what the board had not yet delivered.
  if (mask & 1) board.pending.clear();
  return kOk;
}

STANDIN_EXPORT long StandInControl(int op, long argument, void* out) {
  using namespace zb::standin;
  switch (op) {
    case kReset:
      // A fresh Board also drops recorded packets, pending bytes and the open state.
      board = Board{};
      return 0;
    case kRefuseOpen:
      board.refuse_open = argument != 0;
      return 0;
    case kWriteLimit:
      board.write_limit = argument;
      return 0;
    case kFailRead:
      board.fail_read = argument != 0;
      return 0;
    case kReplyPiece:
      board.reply_piece = argument;
      return 0;
    case kBlockAddress:
      board.block_address = static_cast<std::uint32_t>(argument);
      return 0;
    case kPacketCount:
      return static_cast<long>(board.packets.size());
    case kPacket: {
      // An index outside the recorded packets gives -1. At most 65792 bytes are copied, so out
      // must hold that many, yet the result is the packet's full length.
      if (argument < 0 || static_cast<std::size_t>(argument) >= board.packets.size()) return -1;
      const auto& p = board.packets[static_cast<std::size_t>(argument)];
      std::memcpy(out, p.data(), std::min<std::size_t>(p.size(), 65792));
      return static_cast<long>(p.size());
    }
    case kOpenCount:
      return board.opens;
    case kCloseCount:
      return board.closes;
    case kLastPurge:
      return board.last_purge;
    case kReplyAddress:
      board.reply_address = static_cast<std::uint32_t>(argument);
      return 0;
    case kIsOpen:
      return board.open ? 1 : 0;
    case kLastTimeouts:
      return board.last_timeouts;
    default:
      return -1;
  }
}
