/*
 * Checks UsbIoMng, which loads the driver library from a path and forwards the seven driver calls.
 * If the library is missing or lacks an entry point, every call returns kUsbNoLibrary. With the
 * simulated driver loaded but no device open, Read and Write return kUsbNoDevice. OpenEx sets both
 * time-outs to 50 and purges both directions, a second OpenEx closes the first device, and
 * destruction closes the device too.
 */
#include "board/usb_io_mng.h"

#include <gtest/gtest.h>

#include "board_fixture.h"

namespace zb {
namespace {

TEST(UsbIoMng, WithoutTheDriverEveryCallIsMinusOne) {
  UsbIoMng usb("NoSuchBoardDriverZb.dll");
  EXPECT_FALSE(usb.Loaded());
  std::uint8_t buffer[4] = {};
  std::uint32_t n = 0;
  EXPECT_EQ(usb.OpenEx(nullptr, true), kUsbNoLibrary);
  EXPECT_EQ(usb.Close(), kUsbNoLibrary);
  EXPECT_EQ(usb.Read(buffer, 4, &n), kUsbNoLibrary);
  EXPECT_EQ(usb.Write(buffer, 4, &n), kUsbNoLibrary);
  EXPECT_EQ(usb.SetTimeouts(50, 50), kUsbNoLibrary);
  EXPECT_EQ(usb.ResetDevice(), kUsbNoLibrary);
  EXPECT_EQ(usb.Purge(true, true), kUsbNoLibrary);
}

TEST(UsbIoMng, ALibraryLackingAnEntryPointCountsAsAbsent) {
  // The loader tests' library exports none of the driver's functions.
  UsbIoMng usb(std::string(ZB_PROGRAM_DIR) + "/libzbtestlib.so");
  EXPECT_FALSE(usb.Loaded());
  EXPECT_EQ(usb.OpenEx(nullptr, true), kUsbNoLibrary);
}

TEST(UsbIoMng, OpensTheBoardBySerialAndPreparesIt) {
  StandInBoard board;
  ASSERT_TRUE(board.Ready());
  UsbIoMng usb(StandInPath());
  ASSERT_TRUE(usb.Loaded());
  std::uint32_t n = 0;
  std::uint8_t buffer[4] = {};
  EXPECT_EQ(usb.Close(), kFtOk);  // nothing open
  EXPECT_EQ(usb.Read(buffer, 4, &n), kUsbNoDevice);
  EXPECT_EQ(usb.Write(buffer, 4, &n), kUsbNoDevice);
  EXPECT_NE(usb.OpenEx(nullptr, false), kFtOk);  // the board answers to its serial only
  EXPECT_FALSE(usb.IsOpen());

  ASSERT_EQ(usb.OpenEx(nullptr, true), kFtOk);
  // The driver packs the time-outs as read * 1000 + write, so 50050 means 50 and 50.
  EXPECT_EQ(board.Control(standin::kLastTimeouts), 50 * 1000 + 50);
  // 3 sets both purge bits: the receive bit 1 and the transmit bit 2.
  EXPECT_EQ(board.Control(standin::kLastPurge), 3);
  // Opening again closes the open device first.
  ASSERT_EQ(usb.OpenEx(nullptr, true), kFtOk);
  EXPECT_EQ(board.Control(standin::kCloseCount), 1);
  EXPECT_EQ(board.Control(standin::kOpenCount), 2);

  const struct {
    bool transmit, receive;
    long mask;
  } purges[] = {{true, false, 2}, {false, true, 1}, {true, true, 3}, {false, false, 0}};
  for (const auto& p : purges) {
    SCOPED_TRACE(p.mask);
    EXPECT_EQ(usb.Purge(p.transmit, p.receive), kFtOk);
    EXPECT_EQ(board.Control(standin::kLastPurge), p.mask);
  }
  EXPECT_EQ(usb.Close(), kFtOk);
  EXPECT_EQ(board.Control(standin::kIsOpen), 0);
}

TEST(UsbIoMng, DestructionClosesTheDevice) {
  StandInBoard board;
  ASSERT_TRUE(board.Ready());
  {
    UsbIoMng usb(StandInPath());
    ASSERT_EQ(usb.OpenEx(nullptr, true), kFtOk);
  }
  EXPECT_EQ(board.Control(standin::kIsOpen), 0);
}

}  // namespace
}  // namespace zb
