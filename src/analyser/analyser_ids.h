#pragma once
// Resource and control ids of the analyser's dialogs, and their timers.
namespace zb::analyser_id {

// The response-file maker's dialog.
inline constexpr int kMkFrqFileDlg = 3660;
inline constexpr int kFrqFileStatus = 3661;
inline constexpr int kFrqFileRange = 3662;
inline constexpr int kFrqFileCount = 3663;
inline constexpr int kFrqFileChannelGroup = 3664;
inline constexpr int kFrqFileChannel1 = 3665;  // .. 3668 for channel 4
inline constexpr int kFrqFileInstruction = 3669;
inline constexpr int kFrqFileOk = 1;
inline constexpr int kFrqFileCancel = 2;
// The sweep starts 100 ms after the dialog is set up, on timer 22.
inline constexpr int kFrqFileTimer = 22;
inline constexpr int kFrqFileDelay = 100;

}  // namespace zb::analyser_id
