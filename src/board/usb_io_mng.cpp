/*
 * Loads the board's driver library once at construction, binds seven entry points by name, and
 * passes each public call to the matching driver function along with the open device handle.
 * loaded_ becomes true only when every entry point binds. Each call checks loaded_ first, then
 * checks for an open handle where one is needed. OpenEx gives up any open device, opens a new one,
 * and prepares it with a reset, timeouts and a purge.
 */
#include "board/usb_io_mng.h"

#include <array>
#include <cstring>

#include "platform/named_library.h"

namespace zb {

namespace {

// BindDriver reads the slots by index, so this order must match its slots[0] to slots[6].
constexpr std::array<const char*, 7> kEntryPoints = {
    "FT_OpenEx", "FT_Close", "FT_Read", "FT_Write", "FT_SetTimeouts", "FT_ResetDevice", "FT_Purge"};

void CopyText(std::array<char, 100>& to, const char* text) {
  // Copies at most 99 characters, so the last byte keeps its zero from value-initialisation and
  // the text stays terminated.
  std::strncpy(to.data(), text, to.size() - 1);
}

template <typename F>
F As(void* p) {
  return reinterpret_cast<F>(p);
}

}  // namespace

UsbIoMng::UsbIoMng(std::string_view library) {
  CopyText(serial_number_, "VOVAR001");
  CopyText(description_, "VO_VAROR_ERI02");
  // When binding fails, every call returns kUsbNoLibrary from then on.
  loaded_ = BindDriver(library);
}

UsbIoMng::~UsbIoMng() {
  // Not through the virtual Close: a derived part is already gone here.
  if (loaded_ && handle_) close_(handle_);
  handle_ = nullptr;
}

bool UsbIoMng::BindDriver(std::string_view library) {
  library_ = platform::NamedLibrary::Open(library);
  if (!library_) return false;
  std::array<void*, kEntryPoints.size()> slots{};
  // A driver missing any entry point counts as absent: no call can reach a
  // null function.
  if (!library_->BindAll(kEntryPoints, slots)) {
    // Drops the library so that no partly bound driver is kept.
    library_.reset();
    return false;
  }
  open_ex_ = As<FtOpenEx>(slots[0]);
  close_ = As<FtClose>(slots[1]);
  read_ = As<FtRead>(slots[2]);
  write_ = As<FtWrite>(slots[3]);
  set_timeouts_ = As<FtSetTimeouts>(slots[4]);
  reset_device_ = As<FtResetDevice>(slots[5]);
  purge_ = As<FtPurge>(slots[6]);
  return true;
}

int UsbIoMng::OpenEx(const char* argument, bool by_serial) {
  if (!loaded_) return kUsbNoLibrary;
  // Only one handle is held at a time.
  if (handle_) Close();
  // A null argument falls back to the stored serial number or description, chosen by by_serial.
  const char* text = argument ? argument : by_serial ? serial_number_.data() : description_.data();
  FtHandle handle = nullptr;
  const auto status = static_cast<int>(open_ex_(
      const_cast<char*>(text), by_serial ? kFtOpenBySerialNumber : kFtOpenByDescription, &handle));
  if (status != kFtOk) {
    handle_ = nullptr;
    return status;
  }
  handle_ = handle;
  // Results of the preparation are not checked: the first read or write
  // shows whether the board answers.
  ResetDevice();
  SetTimeouts(kUsbTimeoutMilliseconds, kUsbTimeoutMilliseconds);
  // Both buffers are purged: 2 | 1 gives the mask 3.
  Purge(true, true);
  return kFtOk;
}

int UsbIoMng::Close() {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kFtOk;
  const auto status = static_cast<int>(close_(handle_));
  // Cleared even when the driver reports a failure, so IsOpen turns false after any close.
  handle_ = nullptr;
  return status;
}

int UsbIoMng::Read(void* buffer, std::uint32_t count, std::uint32_t* received) {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kUsbNoDevice;
  return static_cast<int>(read_(handle_, buffer, count, received));
}

int UsbIoMng::Write(const void* buffer, std::uint32_t count, std::uint32_t* written) {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kUsbNoDevice;
  return static_cast<int>(write_(handle_, const_cast<void*>(buffer), count, written));
}

int UsbIoMng::SetTimeouts(std::uint32_t read_ms, std::uint32_t write_ms) {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kUsbNoDevice;
  return static_cast<int>(set_timeouts_(handle_, read_ms, write_ms));
}

int UsbIoMng::ResetDevice() {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kUsbNoDevice;
  return static_cast<int>(reset_device_(handle_));
}

int UsbIoMng::Purge(bool transmit, bool receive) {
  if (!loaded_) return kUsbNoLibrary;
  if (!handle_) return kUsbNoDevice;
  return static_cast<int>(
      purge_(handle_, (transmit ? kFtPurgeTx : 0u) | (receive ? kFtPurgeRx : 0u)));
}

}  // namespace zb
