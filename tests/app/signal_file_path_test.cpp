#include "app/signal_file_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

// A name below the documents folder reads back the same without its ".\\"
// (earlier circuits store such names): where the two bytes would take it past
// what a circuit file holds, it is stored without them, so that a name that
// opened saves again.
TEST(SignalFilePathTest, ANameThatOpenedIsStoredAgainWithinTheLimit) {
  const std::filesystem::path docs = "/home/u/Documents/Zb40";
  const struct {
    std::size_t rest;  // bytes of the path below the documents folder
    bool dotted;
  } cases[] = {{251, true}, {252, true}, {253, false}, {254, false}, {255, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    const std::string rest = "snd/" + std::string(c.rest - 8, 'w') + ".wav";
    const std::string stored = StoredSignalFileName(docs / rest, docs);
    std::string expected = (c.dotted ? ".\\" : "") + rest;
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(SignalFilePathFromStored(stored, docs), docs / rest);
  }
}

// A file is kept with its generator only when the circuit file holds its
// stored name whole and that name reads back as the same file.
TEST(SignalFilePathTest, AFileIsKeptOnlyWhenItsStoredNameReadsBackAsIt) {
  const std::filesystem::path docs = "/home/u/Documents/Zb40";
  const struct {
    std::filesystem::path native;
    bool kept;
  } cases[] = {
      {docs / "WaveData" / "a.wav", true},
      {"/srv/signals/d.wav", true},
      {docs / "WaveData" / "a\r.wav", true},
      {docs / "WaveData" / "\xe9\x9f\xb3.wav", true},  // a kanji, two bytes stored
      {docs / std::string(254, 'w'), true},
      // The reader would end the name at its line feed.
      {docs / "WaveData" / "a\nb.wav", false},
      {docs / std::string(255, 'w'), false},
      // Not in CP932: stored as "?", which names no file.
      {docs / "caf\xc3\xa9.wav", false},
      // A "\\" in a file name reads back as a folder.
      {docs / "a\\b.wav", false},
      {"/srv/" + std::string(250, 's') + ".wav", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.native.string());
    EXPECT_EQ(SignalFileNameKept(c.native, docs), c.kept);
  }
}

}  // namespace
}  // namespace zb
