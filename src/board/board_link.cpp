/*
 * Keeps the board in step through one USB exchange per netlist change. Step opens the device and
 * sends a read request on CirDt. ReceiveReply gathers the reply over later ticks and passes the
 * block address it holds to SendCircuit, which writes the element records there, then the count
 * words and the start flag. A change of the slot 0 probe alone is sent as one Outpt word.
 * Generation counters compared with the host's decide when each happens, and two armed flags hold
 * each kind of failure to one message box.
 */
#include "board/board_link.h"

#include "board/board_messages.h"
#include "common/byte_stream.h"
#include "model/netlist_text.h"
#include "platform/message_box.h"

namespace zb {

namespace msg = board_message;

// driver_loaded_ never changes after this; when usb is null or not loaded, Step stops at the
// driver check before any use of usb_.
BoardLink::BoardLink(BoardLinkHost& host, std::unique_ptr<UsbIoMng> usb,
                     const BoardAddresses& addresses)
    : host_(host),
      usb_(std::move(usb)),
      addresses_(addresses),
      driver_loaded_(usb_ && usb_->Loaded()) {}

void BoardLink::ShowMessage(const char* caption, const char* text, unsigned flags) {
  platform::MessageBox(host_.MessageOwner(), text, caption, flags);
}

// Re-armed by a successful OpenBoard or by the link bit clearing.
void BoardLink::ShowGated(const char* caption, const char* text) {
  // Disarmed before the box: ticks go on while it is open.
  if (!link_message_armed_) return;
  link_message_armed_ = false;
  ShowMessage(caption, text);
}

bool BoardLink::OpenBoard() {
  if (usb_->OpenEx(nullptr, true) != kFtOk) return false;
  link_message_armed_ = true;
  return true;
}

bool BoardLink::WritePacket(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t written = 0;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  return usb_->Write(bytes.data(), size, &written) == kFtOk && written == size;
}

// Expects an open device; on failure it closes the device and shows the gated message, so callers
// only need to return.
bool BoardLink::WriteWord(BoardVariable variable, std::uint32_t value, const char* caption,
                          const char* text) {
  if (WritePacket(BoardPacket::Word(addresses_[variable], value).Bytes())) return true;
  usb_->Close();
  ShowGated(caption, text);
  return false;
}

void BoardLink::StoreOutputNode(int node, int index, bool* changed_at_zero) {
  // The two oscilloscopes' probes carry indexes 0 to 15; others are not ours.
  if (index < 0 || index >= kBoardOutputNodes || output_nodes_[index] == node) return;
  output_nodes_[index] = node;
  // Only slot 0 is sent to the board, so only its change is reported; a new node in slot 3 is
  // stored without a send.
  if (index == 0 && changed_at_zero) *changed_at_zero = true;
}

void BoardLink::ScanOutputNodes(bool* output_changed) {
  const int lines = host_.NetlistLineCount();
  for (int i = 0; i < lines; ++i) {
    ProbeLine probe;
    if (ReadVoutLine(host_.NetlistLine(i), probe))
      StoreOutputNode(probe.Net, probe.Slot, output_changed);
  }
}

void BoardLink::Step() {
  if (!(host_.FunctionCodeWord() & kBoardLinkBit)) {
    // A pending reception and an open device wait for the bit to return.
    driver_message_armed_ = true;
    link_message_armed_ = true;
    state_ = State::kOff;
    return;
  }
  if (!driver_loaded_) {
    if (driver_message_armed_) {
      driver_message_armed_ = false;
      ShowMessage(msg::kCaptionLink, msg::kDriver);
    }
    state_ = State::kNoDriver;
    return;
  }
  bool output_changed = false;
  // netlist_generation_ starts at -1, so the first tick with the bit set sends the netlist unless
  // the host also reports -1.
  if (host_.ProbeNetGeneration() != probe_generation_) {
    probe_generation_ = host_.ProbeNetGeneration();
    ScanOutputNodes(&output_changed);
  }
  if (host_.NetlistGeneration() != netlist_generation_) {
    // netlist_generation_ stays behind the host's for the whole reception, which is what routes
    // each later tick back to ReceiveReply.
    if (receiving_) {
      ReceiveReply();
    } else if (!OpenBoard()) {
      // No new attempt until the netlist changes again.
      netlist_generation_ = host_.NetlistGeneration();
      ShowGated(msg::kCaptionLink, msg::kOpen);
    } else if (!WritePacket(BoardPacket::ReadRequest(addresses_[BoardVariable::kCirDt]).Bytes())) {
      received_ = expected_ = 0;
      netlist_generation_ = host_.NetlistGeneration();
      usb_->Close();
      ShowGated(msg::kCaptionLink, msg::kPreparation);
    } else {
      expected_ = kBoardReplySize;
      received_ = 0;
      receiving_ = true;
    }
  } else if (output_changed) {
    if (!OpenBoard()) {
      ShowGated(msg::kCaptionLink, msg::kOpen);
    } else if (WriteWord(BoardVariable::kOutpt, static_cast<std::uint32_t>(output_nodes_[0]),
                         msg::kCaptionLink, msg::kProbe)) {
      usb_->Close();
    }
  }
  state_ = receiving_ ? State::kReceiving : State::kIdle;
}

void BoardLink::EndReception() {
  received_ = expected_ = 0;
  incomplete_replies_ = 0;
  // Recording the host's generation here means this netlist is not sent again until it changes.
  netlist_generation_ = host_.NetlistGeneration();
  usb_->Close();
  receiving_ = false;
}

void BoardLink::ReceiveReply() {
  if (received_ < expected_) {
    const std::uint32_t wanted = expected_ - received_;
    std::uint32_t got = 0;
    // Reads only the missing bytes into reply_ at received_, so a reply split over ticks is
    // assembled in place: 12 bytes on one tick leaves 8 wanted on the next.
    const int status = usb_->Read(reply_.data() + received_, wanted, &got);
    // A driver that claims more than was asked for is as broken as a failed
    // read: nothing of it is trusted.
    if (status != kFtOk || got > wanted) {
      EndReception();
      ShowMessage(msg::kCaptionLink, msg::kReception);
      return;
    }
    received_ += got;
    if (received_ < expected_) {
      // incomplete_replies_ counts ticks that ended short; with kBoardRetryTicks of 30 the
      // question comes on the 31st, and YES allows another 30.
      if (incomplete_replies_ < kBoardRetryTicks) {
        ++incomplete_replies_;
      } else if (incomplete_replies_ == kBoardRetryTicks) {
        // Ticks arriving while the question is open go on reading but do
        // not ask again.
        incomplete_replies_ = kBoardRetryTicks + 1;
        const int answer = platform::MessageBox(host_.MessageOwner(), msg::kRetry,
                                                msg::kCaptionLink, platform::kMbYesNo);
        if (answer == platform::kIdYes) {
          incomplete_replies_ = 0;
        } else if (receiving_) {
          EndReception();
        }
      }
      return;
    }
    // The block address is the word at byte offset 16 of the 20-byte reply.
    ByteReader r(std::span<const std::uint8_t>(reply_).subspan(kBoardReplyAddressOffset));
    std::uint32_t block_address = 0;
    r.U32(block_address);
    incomplete_replies_ = 0;
    received_ = expected_ = 0;
    SendCircuit(block_address);
  }
  // Reached after SendCircuit too, so the device is closed and the generation recorded whichever
  // way SendCircuit returned.
  EndReception();
}

void BoardLink::SendCircuit(std::uint32_t block_address) {
  std::vector<std::uint8_t> block;
  int count = 0;
  int max_node = 0;
  int inductors = 0;
  const int lines = host_.NetlistLineCount();
  for (int i = 0; i < lines; ++i) {
    const std::string_view line = host_.NetlistLine(i);
    const ElementLineResult element = ParseElementLine(line);
    if (element.Kind == ElementLine::kEnd) break;
    if (element.Kind == ElementLine::kNotElement) {
      ProbeLine probe;
      // A probe line met while building the block updates output_nodes_ directly, so Outptb below
      // carries the current slot 0 node.
      if (ReadVoutLine(line, probe) && probe.Slot >= 0 && probe.Slot < kBoardOutputNodes)
        output_nodes_[probe.Slot] = probe.Net;
      continue;
    }
    if (element.Kind == ElementLine::kSkipped) continue;
    if (element.Kind == ElementLine::kBadNode) {
      // A node the record cannot carry aborts the whole send, leaving the device open for the
      // caller to close.
      ShowGated(msg::kCaptionBoard, msg::kNodeTooLarge);
      return;
    }
    // The board's block has room for 49 records: a larger circuit is not
    // sent at all rather than cut short.
    if (count == kBoardMaxRecords) {
      ShowGated(msg::kCaptionBoard, msg::kTooManyElements);
      return;
    }
    element.Record.Write(block);
    ++count;
    if (element.MaxNode > max_node) max_node = element.MaxNode;
    if (element.Inductor) ++inductors;
  }

  BoardPacket packet;
  packet.Address = block_address;
  packet.Payload = std::move(block);
  if (!WritePacket(packet.Bytes())) {
    usb_->Close();
    ShowGated(msg::kCaptionBoard, msg::kBlock);
    return;
  }
  const auto u32 = [](int v) { return static_cast<std::uint32_t>(v); };
  // The words follow the block and CirFlag comes last. TotalCtb is max_node + 1 and MtxCtb adds
  // one per inductor, so nodes up to 5 with 2 inductors give 6 and 7. The first failed write ends
  // the chain with the device already closed.
  if (!WriteWord(BoardVariable::kOutptb, u32(output_nodes_[0]), msg::kCaptionBoard, msg::kProbe) ||
      !WriteWord(BoardVariable::kTotalCtb, u32(max_node + 1), msg::kCaptionBoard, msg::kTotalCtb) ||
      !WriteWord(BoardVariable::kMtxCtb, u32(max_node + inductors), msg::kCaptionBoard,
                 msg::kMtxCtb) ||
      !WriteWord(BoardVariable::kDataCnt, u32(count), msg::kCaptionBoard, msg::kDataCnt) ||
      !WriteWord(BoardVariable::kCirFlag, 1, msg::kCaptionBoard, msg::kCirFlag))
    return;
  usb_->Close();
}

}  // namespace zb
