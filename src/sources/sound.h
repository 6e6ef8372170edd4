#pragma once
// The program's one owner of the files through which signals enter and
// leave the simulation: the generators' signal files (sound or signal text
// files that the waveform "ext" plays) and the oscilloscopes' sound
// recordings. Input slots 0..7 belong to generators 1..8, 8..15 to a pending
// pasted set; the eight output slots are kept apart and belong to the
// recording oscilloscopes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/signal_file_slots.h"
#include "sources/signal_text_file.h"
#include "sources/wave_format.h"

namespace zb {

inline constexpr int kSoundInputSlots = 16;
inline constexpr int kSoundOutputSlots = 8;
// Bytes of a sound file read at a time.
inline constexpr int kSoundBlockSize = 100;
// Flags of GetFormat, GetFileName and CloseFile.
inline constexpr int kSoundOutput = 0;
inline constexpr int kSoundInput = 1;

class TSound : public SignalFileSlots {
 public:
  // Recordings keep their samples in a temporary file in `user_folder`.
  explicit TSound(std::filesystem::path user_folder = {});
  ~TSound() override;
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  void SetUserFolder(std::filesystem::path folder) { user_folder_ = std::move(folder); }

  // Closes the slot, then reads `file_name` (a native path): a name ending in
  // ".txt" (any case) as a signal text file, any other as a sound file. True
  // when the slot now plays it; false with the slot closed and its name empty.
  bool OpenSignalFile(std::string_view file_name, int slot) override;

  // Flag 1 closes input slot `slot`. Flag 0 finishes output `slot`: the sound
  // file is written from the recorded samples and the temporary file goes.
  // False only when a recording could not be written to its file.
  bool CloseFile(int slot, int flag);
  void CloseFile(int slot) override { CloseFile(slot, kSoundInput); }

  // The sample of input slot `slot` at `time` (seconds), which is wrapped
  // into the signal's period and handed back. Channel 2 reads the second
  // channel of a two-channel file; any other the first. 0 for a closed slot.
  double GetSignalValue(int slot, double& time, int channel);

  // Starts recording output `slot` into `path` with `format`; false when the
  // temporary file cannot be made.
  bool BeginWaveFile(const std::filesystem::path& path, int slot, const WaveFormat& format);
  // Appends one sample (volts, multiplied by the format's scale and clipped
  // to the sample range). Returns the data bytes written so far, -1 once the
  // format's data count is reached (nothing written), 0 on a write error.
  int PutSample(int slot, double value);

  // Copies the format of input (flag 1) or output (flag 0) slot `slot`;
  // false, `out` unchanged, for a slot that does not exist.
  bool GetFormat(WaveFormat& out, int slot, int flag) const;
  // Name of the file of an input slot, or the final path of an output
  // (native paths); empty when none.
  std::string GetFileName(int slot, int flag) const;
  std::string GetFileName(int slot) const override { return GetFileName(slot, kSoundInput); }
  bool IsSlotOpen(int slot) const;
  // Whether an output slot is recording.
  bool IsRecording(int slot) const;

  // The engine's view of generator `generator` (1..8): its sample, and the
  // data count of its input (0 = nothing to play).
  double SignalValue(int generator, int channel, double& time) override {
    return GetSignalValue(generator - 1, time, channel);
  }
  std::int32_t SignalDataLength(int generator) const override;

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

  struct InputSlot {
    std::string name;
    WaveFormat format = EmptyWaveFormat();
    bool open = false;
    FilePtr file;  // sound files are read block by block
    long data_start = 0;
    std::array<std::uint8_t, kSoundBlockSize> block{};
    long block_number = -1;
    SignalTextData text;  // text files are held whole
  };
  struct OutputSlot {
    std::filesystem::path final_path;
    std::filesystem::path temp_path;
    WaveFormat format;
    FilePtr temp;
    std::int32_t written = 0;
  };

  static bool IsInput(int slot) { return slot >= 0 && slot < kSoundInputSlots; }
  static bool IsOutput(int slot) { return slot >= 0 && slot < kSoundOutputSlots; }
  void CloseInput(InputSlot& s);
  void DropRecording(OutputSlot& s);
  bool FinishRecording(OutputSlot& s);
  bool OpenSoundFile(InputSlot& s);
  bool OpenTextFile(InputSlot& s);
  double SampleValue(InputSlot& s, double& time, int channel);
  double FreeFormValue(InputSlot& s, double& time);

  std::filesystem::path user_folder_;
  std::array<InputSlot, kSoundInputSlots> inputs_;
  std::array<OutputSlot, kSoundOutputSlots> outputs_;
};

// The oscilloscope's box when a finished recording could not be written to
// `file_name` (UTF-8).
void ShowSoundWriteError(const void* owner, std::string_view file_name);

// The temporary file of output `slot`: unique per running program, so two
// programs recording into one user folder do not share it.
std::filesystem::path RecordingTempPath(const std::filesystem::path& user_folder, int slot);

}  // namespace zb
