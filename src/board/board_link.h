#pragma once
// The link that keeps the training board in step with the schematic: while
// the circuit's board bit is set, every new netlist is sent to the board as a
// block of element records, and a moved oscilloscope probe as its node.
// Stepped once per 50 ms tick; a reply is collected over several ticks.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/board_records.h"
#include "board/firmware_map.h"
#include "board/usb_io_mng.h"

namespace zb {

inline constexpr std::uint32_t kBoardLinkBit = 0x40;
inline constexpr int kBoardOutputNodes = 16;
inline constexpr int kBoardRetryTicks = 30;

// What the link reads of the schematic and the application.
class BoardLinkHost {
 public:
  virtual ~BoardLinkHost() = default;
  virtual std::uint32_t FunctionCodeWord() const = 0;
  virtual std::int32_t NetlistGeneration() const = 0;
  virtual std::int32_t ProbeNetGeneration() const = 0;
  virtual int NetlistLineCount() const = 0;
  virtual std::string_view NetlistLine(int index) const = 0;
  // Owner of the link's message boxes.
  virtual const void* MessageOwner() const { return nullptr; }
};

class BoardLink {
 public:
  enum class State { kOff, kNoDriver, kIdle, kReceiving };

  BoardLink(BoardLinkHost& host, std::unique_ptr<UsbIoMng> usb, const BoardAddresses& addresses);

  void Step();
  // Sends the circuit block to `block_address` and starts the board's
  // analysis; the device is open.
  void SendCircuit(std::uint32_t block_address);

  State CurrentState() const { return state_; }
  int IncompleteReplies() const { return incomplete_replies_; }
  const BoardAddresses& Addresses() const { return addresses_; }
  UsbIoMng& Usb() { return *usb_; }

 private:
  void ShowMessage(const char* caption, const char* text, unsigned flags = 0);
  // Shows `text` when the link message is armed, disarming it.
  void ShowGated(const char* caption, const char* text);
  bool OpenBoard();
  bool WritePacket(const std::vector<std::uint8_t>& bytes);
  bool WriteWord(BoardVariable variable, std::uint32_t value, const char* caption,
                 const char* text);
  void StoreOutputNode(int node, int index, bool* changed_at_zero);
  void ScanOutputNodes(bool* output_changed);
  void ReceiveReply();
  void EndReception();

  BoardLinkHost& host_;
  std::unique_ptr<UsbIoMng> usb_;
  BoardAddresses addresses_;
  bool driver_loaded_;
  bool driver_message_armed_ = true;
  bool link_message_armed_ = true;
  std::array<std::uint8_t, kBoardReplySize> reply_{};
  std::uint32_t expected_ = 0;
  std::uint32_t received_ = 0;
  std::int32_t netlist_generation_ = -1;
  std::int32_t probe_generation_ = 0;
  std::array<std::int32_t, kBoardOutputNodes> output_nodes_{};
  bool receiving_ = false;
  int incomplete_replies_ = 0;
  State state_ = State::kOff;
};

}  // namespace zb
