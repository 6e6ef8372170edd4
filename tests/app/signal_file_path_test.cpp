#include "app/signal_file_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace zb {
namespace {

TEST(SignalFilePathTest, StoredNamesLieBelowTheDocumentsFolderCaseInsensitively) {
  const auto docs =
      std::filesystem::temp_directory_path() / ("zb_signal_path_" + std::to_string(::getpid()));
  std::filesystem::create_directories(docs / "WaveData");
  std::ofstream(docs / "WaveData" / "Tone.wav") << "x";
  const struct {
    const char* stored;
    std::filesystem::path expected;
  } cases[] = {
      {".\\WaveData\\Tone.wav", docs / "WaveData" / "Tone.wav"},
      {".\\wavedata\\TONE.WAV", docs / "WaveData" / "Tone.wav"},
      {"WaveData\\new.txt", docs / "WaveData" / "new.txt"},
      {"/srv/signals/a.wav", "/srv/signals/a.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignalFilePathFromStored(c.stored, docs), c.expected) << c.stored;
  }
  std::filesystem::remove_all(docs);
}

}  // namespace
}  // namespace zb
