#pragma once
// The program's only way to the training board's USB interface: the board
// chip's driver library, bound at run time so the program runs without it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zb::platform {
class NamedLibrary;
}

namespace zb {

inline constexpr const char* kUsbDriverLibrary = "FTD2XX.dll";
inline constexpr int kUsbNoLibrary = -1;
inline constexpr int kUsbNoDevice = -2;
inline constexpr int kFtOk = 0;
inline constexpr std::uint32_t kFtOpenBySerialNumber = 1;
inline constexpr std::uint32_t kFtOpenByDescription = 2;
inline constexpr std::uint32_t kFtPurgeRx = 1;
inline constexpr std::uint32_t kFtPurgeTx = 2;
inline constexpr int kUsbTimeoutMilliseconds = 50;

class UsbIoMng {
 public:
  // Binds the driver named `library` (a Windows file name, or a path).
  explicit UsbIoMng(std::string_view library = kUsbDriverLibrary);
  virtual ~UsbIoMng();
  UsbIoMng(const UsbIoMng&) = delete;
  UsbIoMng& operator=(const UsbIoMng&) = delete;

  bool Loaded() const { return loaded_; }
  bool IsOpen() const { return handle_ != nullptr; }

  // Every call returns kUsbNoLibrary without the driver, kUsbNoDevice where a
  // device is needed and none is open, else the driver's status.
  virtual int OpenEx(const char* argument, bool by_serial);
  virtual int Close();
  virtual int Read(void* buffer, std::uint32_t count, std::uint32_t* received);
  virtual int Write(const void* buffer, std::uint32_t count, std::uint32_t* written);
  virtual int SetTimeouts(std::uint32_t read_ms, std::uint32_t write_ms);
  virtual int ResetDevice();
  virtual int Purge(bool transmit, bool receive);

 private:
  bool BindDriver(std::string_view library);

  using FtHandle = void*;
  using FtOpenEx = std::uint32_t (*)(void*, std::uint32_t, FtHandle*);
  using FtClose = std::uint32_t (*)(FtHandle);
  using FtRead = std::uint32_t (*)(FtHandle, void*, std::uint32_t, std::uint32_t*);
  using FtWrite = std::uint32_t (*)(FtHandle, void*, std::uint32_t, std::uint32_t*);
  using FtSetTimeouts = std::uint32_t (*)(FtHandle, std::uint32_t, std::uint32_t);
  using FtResetDevice = std::uint32_t (*)(FtHandle);
  using FtPurge = std::uint32_t (*)(FtHandle, std::uint32_t);

  std::unique_ptr<platform::NamedLibrary> library_;
  FtOpenEx open_ex_ = nullptr;
  FtClose close_ = nullptr;
  FtRead read_ = nullptr;
  FtWrite write_ = nullptr;
  FtSetTimeouts set_timeouts_ = nullptr;
  FtResetDevice reset_device_ = nullptr;
  FtPurge purge_ = nullptr;
  bool loaded_ = false;
  FtHandle handle_ = nullptr;
  std::array<char, 100> serial_number_{};
  std::array<char, 100> description_{};
};

}  // namespace zb
