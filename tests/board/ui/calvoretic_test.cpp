// The board link inside the schematic window, against the stand-in board:
// it is stepped first by the tick and sends the window's netlist.
#include "board/ui/calvoretic.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "../board_fixture.h"
#include "model/circuit_file_reader.h"
#include "platform/message_box_recorder.h"
#include "schematic/instrument_tick.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

// An instrument made before the link: notes how many packets the board had
// seen when it was stepped.
class PacketWatcher : public TBaseZolveryWindow {
 public:
  PacketWatcher(TCircuitWin& owner, StandInBoard& board)
      : TBaseZolveryWindow(&owner, &owner, QString()), board_(board) {}
  void Step() override { seen = board_.Control(standin::kPacketCount); }
  long seen = -1;

 private:
  StandInBoard& board_;
};

void SetNetlist(CircuitModel& model, const std::vector<const char*>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    std::snprintf(model.NetlistLines[i].data(), model.NetlistLines[i].size(), "%s", lines[i]);
  model.NetlistLineCount = static_cast<std::int32_t>(lines.size());
  ++model.NetlistGeneration;
}

TEST(Calvoretic, TheTickStepsTheLinkFirstAndItSendsTheNetlist) {
  StandInBoard board;
  ASSERT_TRUE(board.Ready());
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  CircuitFileState state;
  state.FunctionCodeWord = kBoardLinkBit;
  win.SetFileState(&state);
  PacketWatcher watcher(win, board);
  auto* link = new Calvoretic(win, ZB_PROGRAM_DIR, StandInPath());
  EXPECT_TRUE(link->isHidden());
  EXPECT_EQ(link->parentWidget(), &win);
  SetNetlist(win.Model(), {"r1 1 2 0 1000", "c1 2 0 0 1e-06", "ee1 1 0 1 1", ".vout 2 0"});

  win.Tick().Walk();
  EXPECT_EQ(watcher.seen, 1);  // the read request went out before the instrument's step
  win.Tick().Walk();
  const auto packets = board.Packets();
  ASSERT_EQ(packets.size(), 7u);
  EXPECT_EQ(packets[1].payload_length, 3u * BoardElementRecord::kByteSize);
  EXPECT_EQ(packets[5].Word(), 3u);  // "DataCnt"
  EXPECT_EQ(link->Link().CurrentState(), BoardLink::State::kIdle);

  // Switched off the link sends nothing for a new circuit.
  state.FunctionCodeWord = 0;
  SetNetlist(win.Model(), {"r1 1 0 0 1000"});
  win.Tick().Walk();
  EXPECT_EQ(board.Packets().size(), 7u);
  EXPECT_EQ(link->Link().CurrentState(), BoardLink::State::kOff);
  for (const auto& b : boxes.boxes()) ADD_FAILURE() << b.text;
}

TEST(Calvoretic, WithoutTheDriverTheProgramRunsOn) {
  platform::MessageBoxRecorder boxes;
  TCircuitWin win;
  CircuitFileState state;
  state.FunctionCodeWord = kBoardLinkBit;
  win.SetFileState(&state);
  auto* link = new Calvoretic(win, ZB_PROGRAM_DIR, "NoSuchBoardDriverZb.dll");
  win.Tick().Walk();
  win.Tick().Walk();
  EXPECT_EQ(link->Link().CurrentState(), BoardLink::State::kNoDriver);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].owner, static_cast<const void*>(link));
}

}  // namespace
}  // namespace zb
