/*
 * Drives BoardLink one Step at a time against the standin library and checks the packets it
 * records and the message boxes it raises. Each test configures the library through Control before
 * or between steps. Tests usually call MakeLink() and then step until the link leaves kReceiving.
 * builtin_ is a default BoardAddresses that serves as the reference for built-in variable
 * addresses.
 */
#include "board/board_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/board_messages.h"
#include "board_fixture.h"
#include "platform/message_box_recorder.h"

namespace zb {
namespace {

// The block address the library is told to report in its reply to the read request.
constexpr std::uint32_t kBlock = 0x0C310000;

class BoardLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(board_.Ready());
    board_.Control(standin::kBlockAddress, kBlock);
    // Three sendable elements plus a probe line on node 2, so the highest node is 2.
    host_.lines = {"r1 1 2 0 1000", "c1 2 0 0 1e-06", "e1 1 0 0 5", ".vout 2 0"};
  }
  void MakeLink(const BoardAddresses& addresses = {}) {
    link_ =
        std::make_unique<BoardLink>(host_, std::make_unique<UsbIoMng>(StandInPath()), addresses);
  }
  // Steps until the link is idle again, at most `ticks` times.
  void StepUntilIdle(int ticks = 5) {
    for (int i = 0; i < ticks; ++i) {
      link_->Step();
      if (link_->CurrentState() != BoardLink::State::kReceiving) return;
    }
  }
  // If several 4-byte writes hit the address, the last one wins; 0xFFFFFFFF means no such write
  // was seen.
  std::uint32_t WordAt(std::uint32_t address) {
    std::uint32_t value = 0xFFFFFFFF;
    for (const auto& p : board_.Packets())
      if (p.command == kBoardCommandWrite && p.address == address && p.payload_length == 4)
        value = p.Word();
    return value;
  }
  // Counts packets of any command to the address, not only writes.
  int WritesTo(std::uint32_t address) {
    int n = 0;
    for (const auto& p : board_.Packets()) n += p.address == address ? 1 : 0;
    return n;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes_.boxes()) out.push_back(b.text);
    return out;
  }

  StandInBoard board_;
  FakeBoardHost host_;
  platform::MessageBoxRecorder boxes_;
  std::unique_ptr<BoardLink> link_;
  BoardAddresses builtin_;
};

// The first Step sends only a read request for CirDt. The second Step takes the reply and sends
// six packets: the element block to the reported address, then the variable words.
TEST_F(BoardLinkTest, SendsTheWholeCircuitAfterTheBoardGivesItsBlock) {
  MakeLink();
  link_->Step();
  auto packets = board_.Packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].command, kBoardCommandReadRequest);
  EXPECT_EQ(packets[0].address, builtin_[BoardVariable::kCirDt]);
  EXPECT_EQ(link_->CurrentState(), BoardLink::State::kReceiving);

  link_->Step();
  EXPECT_EQ(link_->CurrentState(), BoardLink::State::kIdle);
  packets = board_.Packets();
  ASSERT_EQ(packets.size(), 7u);
  EXPECT_EQ(packets[1].address, kBlock);
  EXPECT_EQ(packets[1].payload_length, 3 * BoardElementRecord::kByteSize);
  // A 16-byte header plus three 16-byte records.
  EXPECT_EQ(packets[1].total, 16 + 3 * 16);
  EXPECT_EQ(packets[1].bytes[16], 31);  // the resistor first
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kOutptb]), 2u);
  // One above the highest node: nodes 0 to 2 give 3.
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kTotalCtb]), 3u);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kMtxCtb]), 2u);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kDataCnt]), 3u);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kCirFlag]), 1u);
  // The device is closed again once the transfer ends.
  EXPECT_EQ(board_.Control(standin::kIsOpen), 0);
  EXPECT_TRUE(boxes_.boxes().empty());

  // Nothing changed: nothing more is sent.
  link_->Step();
  EXPECT_EQ(board_.Packets().size(), 7u);
}

TEST_F(BoardLinkTest, ElementCountLimit) {
  // 49 elements pass, while 50 and 60 are refused after the read request.
  for (int count : {49, 50, 60}) {
    SCOPED_TRACE(count);
    board_.Control(standin::kReset);
    board_.Control(standin::kBlockAddress, kBlock);
    boxes_.Clear();
    host_.lines.clear();
    for (int i = 0; i < count; ++i)
      host_.lines.push_back("r" + std::to_string(i + 1) + " 1 0 0 100");
    host_.lines.push_back("d1 5 6 0 1");  // unsent kinds do not raise the maximum node
    MakeLink();
    StepUntilIdle();
    if (count == 49) {
      EXPECT_EQ(WordAt(builtin_[BoardVariable::kDataCnt]), 49u);
      // Only nodes 0 and 1 are used, so the count is 2 even though the diode names nodes 5 and 6.
      EXPECT_EQ(WordAt(builtin_[BoardVariable::kTotalCtb]), 2u);
      EXPECT_TRUE(boxes_.boxes().empty());
    } else {
      EXPECT_EQ(board_.Packets().size(), 1u);  // the read request only
      EXPECT_EQ(Texts(), std::vector<std::string>{board_message::kTooManyElements});
      // A refused netlist is not retried until it changes.
      link_->Step();  // this netlist is given up
      EXPECT_EQ(board_.Packets().size(), 1u);
    }
  }
}

TEST_F(BoardLinkTest, ANodeTheBoardLacksRefusesTheTransfer) {
  // Node 130 is beyond what the board accepts, so nothing past the request is sent.
  host_.lines.push_back("r9 130 0 0 1000");
  MakeLink();
  StepUntilIdle();
  EXPECT_EQ(board_.Packets().size(), 1u);
  EXPECT_EQ(Texts(), std::vector<std::string>{board_message::kNodeTooLarge});
}

TEST_F(BoardLinkTest, AssemblesAReplyInPieces) {
  // The reply arrives in pieces, so Steps 2 and 3 stay in kReceiving and Step 4 completes it.
  board_.Control(standin::kReplyPiece, 7);
  MakeLink();
  link_->Step();
  link_->Step();
  link_->Step();
  EXPECT_EQ(link_->CurrentState(), BoardLink::State::kReceiving);
  link_->Step();
  EXPECT_EQ(link_->CurrentState(), BoardLink::State::kIdle);
  EXPECT_EQ(board_.Packets()[1].address, kBlock);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kDataCnt]), 3u);
}

TEST_F(BoardLinkTest, AsksAfterThirtyIncompleteTicks) {
  for (int answer : {platform::kIdYes, platform::kIdNo}) {
    SCOPED_TRACE(answer);
    board_.Control(standin::kReset);
    // The reply never completes. Thirty incomplete ticks pass silently, and the next one asks with
    // Yes/No.
    board_.Control(standin::kReplyPiece, -1);
    boxes_.Clear();
    MakeLink();
    link_->Step();  // the request
    for (int i = 0; i < 30; ++i) link_->Step();
    EXPECT_TRUE(boxes_.boxes().empty());
    // The answer is queued before the Step that raises the box.
    boxes_.Answer(answer);
    link_->Step();
    ASSERT_EQ(Texts(), std::vector<std::string>{board_message::kRetry});
    EXPECT_EQ(boxes_.boxes()[0].flags & platform::kMbButtonMask, platform::kMbYesNo);
    // Yes keeps waiting for the reply; No returns to kIdle with the device closed.
    if (answer == platform::kIdYes) {
      EXPECT_EQ(link_->CurrentState(), BoardLink::State::kReceiving);
      board_.Control(standin::kReplyPiece, 0);
      board_.Control(standin::kBlockAddress, kBlock);
      // The board answers late: the reply is still collected.
      StepUntilIdle();
      EXPECT_EQ(board_.Control(standin::kIsOpen), 0);
    } else {
      EXPECT_EQ(link_->CurrentState(), BoardLink::State::kIdle);
      EXPECT_EQ(board_.Control(standin::kIsOpen), 0);
      link_->Step();
      EXPECT_EQ(board_.Packets().size(), 1u);  // this change is given up
    }
  }
}

TEST_F(BoardLinkTest, OpenMessageOnceUntilAnOpenSucceeds) {
  // The first refused open shows kOpen. A second refusal after a netlist change stays silent, and
  // only a success rearms the message, so the later refusal adds a second box.
  board_.Control(standin::kRefuseOpen, 1);
  MakeLink();
  link_->Step();
  ++host_.netlist_generation;
  link_->Step();
  EXPECT_EQ(Texts(), std::vector<std::string>{board_message::kOpen});
  board_.Control(standin::kRefuseOpen, 0);
  ++host_.netlist_generation;
  StepUntilIdle();
  board_.Control(standin::kRefuseOpen, 1);
  ++host_.netlist_generation;
  link_->Step();
  EXPECT_EQ(boxes_.boxes().size(), 2u);
  // Only one open succeeded.
  EXPECT_EQ(board_.Control(standin::kOpenCount), 1);
}

TEST_F(BoardLinkTest, FailuresEndTheTransferWithTheirMessage) {
  const struct {
    int op;
    long argument;
    const char* text;
  } cases[] = {
      {standin::kFailRead, 1, board_message::kReception},
      {standin::kWriteLimit, 10, board_message::kPreparation},
  };
  // Each failure shows its own message and closes the device, and the following Step adds no box.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    board_.Control(standin::kReset);
    board_.Control(c.op, c.argument);
    boxes_.Clear();
    MakeLink();
    StepUntilIdle();
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(board_.Control(standin::kIsOpen), 0);
    link_->Step();  // given up until the netlist changes
    EXPECT_EQ(boxes_.boxes().size(), 1u);
  }
}

TEST_F(BoardLinkTest, ProbeMovesWriteTheOutputNode) {
  MakeLink();
  StepUntilIdle();
  const auto sent = board_.Packets().size();
  // The probe alone moves: only "Outpt".
  host_.lines.back() = ".vout 1 0";
  ++host_.probe_generation;
  link_->Step();
  auto packets = board_.Packets();
  ASSERT_EQ(packets.size(), sent + 1);
  EXPECT_EQ(packets.back().address, builtin_[BoardVariable::kOutpt]);
  // The new probe node, 1, goes straight to Outpt.
  EXPECT_EQ(packets.back().Word(), 1u);
  // Probe and netlist together: the node goes with the circuit.
  host_.lines.back() = ".vout 2 0";
  ++host_.probe_generation;
  ++host_.netlist_generation;
  StepUntilIdle();
  // The single Outpt write is the earlier probe-only one; when the netlist changes too, the node
  // travels as Outptb with the circuit.
  EXPECT_EQ(WritesTo(builtin_[BoardVariable::kOutpt]), 1);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kOutptb]), 2u);
}

TEST_F(BoardLinkTest, WithoutTheDriverTheMessageComesOncePerSwitchOn) {
  link_ = std::make_unique<BoardLink>(host_, std::make_unique<UsbIoMng>("NoSuchBoardDriverZb.dll"),
                                      BoardAddresses{});
  // With the link bit cleared, a missing driver raises nothing.
  host_.word = 0;
  link_->Step();
  EXPECT_TRUE(boxes_.boxes().empty());
  host_.word = kBoardLinkBit;
  link_->Step();
  // The second Step while switched on adds no box, and the state stays kNoDriver.
  link_->Step();
  EXPECT_EQ(link_->CurrentState(), BoardLink::State::kNoDriver);
  host_.word = 0;
  link_->Step();
  host_.word = kBoardLinkBit;
  // Switching off and on again raises the message a second time.
  link_->Step();
  EXPECT_EQ(Texts(), (std::vector<std::string>{board_message::kDriver, board_message::kDriver}));
}

TEST_F(BoardLinkTest, AMapNamingOnlyTheBlockUsesBuiltInAddressesForTheRest) {
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("zb_board_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "qx7702.map") << ".data\n 0x0C3F0000 CirDt\n"; }
  const auto addresses = ReadMapFile(folder);
  std::filesystem::remove_all(folder);
  // Once the folder is gone, ReadMapFile falls back to the built-in CirDt.
  EXPECT_EQ(ReadMapFile(folder)[BoardVariable::kCirDt], builtin_[BoardVariable::kCirDt]);

  // The library answers at the mapped address, so the request must go there while the other
  // variables keep their built-in addresses.
  board_.Control(standin::kReplyAddress, 0x0C3F0000);
  board_.Control(standin::kBlockAddress, kBlock);
  MakeLink(addresses);
  StepUntilIdle();
  EXPECT_EQ(board_.Packets()[0].address, 0x0C3F0000u);
  EXPECT_EQ(WordAt(builtin_[BoardVariable::kDataCnt]), 3u);
}

}  // namespace
}  // namespace zb
