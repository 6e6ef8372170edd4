#include "app/signal_file_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "model/signal_file_name.h"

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

TEST(SignalFilePathTest, FilesBelowTheDocumentsFolderAreStoredRelative) {
  const std::filesystem::path docs = "/home/u/Documents/Quendrix/Zb40";
  const struct {
    const char* native;
    const char* stored;
  } cases[] = {
      {"/home/u/Documents/Quendrix/Zb40/WaveData/a.wav", ".\\WaveData\\a.wav"},
      {"/home/u/Documents/Quendrix/Zb40/b.txt", ".\\b.txt"},
      // Only whole folder names count: a sibling folder is not inside.
      {"/home/u/Documents/Quendrix/Zb400/c.wav", "\\home\\u\\Documents\\Quendrix\\Zb400\\c.wav"},
      {"/srv/signals/d.wav", "\\srv\\signals\\d.wav"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(StoredSignalFileName(c.native, docs), c.stored);
    if (*c.native) {
      EXPECT_EQ(SignalFilePathFromStored(c.stored, docs), c.native);
    }
  }
}

}  // namespace
}  // namespace zb
