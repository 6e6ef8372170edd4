#pragma once
// The program around an oscilloscope window in the tests: fixed window
// measurements on a 1280 x 1024 screen, the frame's placements and panel
// words in memory, and the numbers given back.
#include <array>
#include <vector>

#include "schematic/instrument_creation.h"
#include "scope/scope_environment.h"

namespace zb::test {

class ScopeTestEnvironment : public ScopeEnvironment {
 public:
  ScopeTestEnvironment() {
    for (WindowPlacement& p : placements) p.normal = {200, 150, 200 + 240, 150 + 172};
  }
  int FrameHeight() const override { return 4; }
  int CaptionHeight() const override { return 26; }
  int ScreenWidth() const override { return 1280; }
  int ScreenHeight() const override { return 1024; }
  WindowPlacement StoredPlacement(int number) const override {
    return placements[static_cast<std::size_t>(number)];
  }
  std::int32_t StoredPanelWord(int number) const override {
    return words[static_cast<std::size_t>(number)];
  }
  void StorePlacement(int number, const WindowPlacement& placement, std::int32_t word) override {
    placements[static_cast<std::size_t>(number)] = placement;
    words[static_cast<std::size_t>(number)] = word;
  }
  void GiveNumberBack(int number) override {
    given_back.push_back(number);
    if (numbers) numbers->GiveBack(InstrumentKind::kScope, number);
  }
  TSound* Sound() override { return sound; }
  std::filesystem::path SoundFolder() const override { return sound_folder; }

  std::array<WindowPlacement, 2> placements{};
  std::array<std::int32_t, 2> words{1500, 1500};
  std::vector<int> given_back;
  InstrumentNumberSource* numbers = nullptr;
  TSound* sound = nullptr;
  std::filesystem::path sound_folder;
};

}  // namespace zb::test
