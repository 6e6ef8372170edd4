// Saving gathers the whole circuit state for the companion library's writer;
// what it gathers must come back through the reader.
#include "app/circuit_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/file_messages.h"
#include "app/zolvery_app.h"
#include "common/si_value.h"
#include "companion/file_save.h"
#include "model/circuit_file_fixture.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

// Allocates a 1,100,000-byte global block, lets FileSave fill it and return the byte count, then
// copies that many bytes out. A count of zero or less gives an empty image. The block is freed
// before returning.
std::vector<std::uint8_t> Image(FileSaveStruct& save) {
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int length = FileSave(&save, &block, 0);
  const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
  std::vector<std::uint8_t> bytes;
  if (length > 0) bytes.assign(data, data + length);
  platform::GlobalFree(block);
  return bytes;
}

// The waveform word and the values of a line, as numbers.
std::pair<std::string, std::vector<double>> Values(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string word;
  in >> word;
  std::vector<double> values;
  // Each token goes through ParseSiValue, so equal numbers compare equal however each line spelt
  // them.
  for (std::string token; in >> token;) values.push_back(ParseSiValue(token));
  return {word, values};
}

// Places the part at height 100 with every terminal set to kNetNoTerminal, so it joins no net, and
// gives it the placeholder label {---}.
PartRecord Part(PartKind kind, int number, int x) {
  PartRecord part;
  part.kind = kind;
  part.SetDesignatorNumber(number);
  part.x = x;
  part.y = 100;
  part.nets.fill(kNetNoTerminal);
  SetRecordText(part.label_text, "{---}");
  return part;
}

TEST(CircuitSaveTest, GeneratorLinesSurviveSaveAndRead) {
  test::FakeModelHost host;
  CircuitModel model(host);
  model.Parts[0] = Part(kKindGenerator, 1, 100);
  model.Parts[1] = Part(kKindGenerator, 2, 200);
  model.PartCount = 2;
  model.GeneratorCount = 2;
  GeneratorLines lines;
  // Lines go into tables 0, 2 and 8. Every other table stays unset and must also come back
  // unchanged through the loop below.
  ASSERT_TRUE(lines.SetLine(0, 1, "sin 0.5 0 2.2k 3 0 10 0"));
  ASSERT_TRUE(lines.SetLine(2, 1, "pulse 0 2m 3m 5 0 0 0"));
  ASSERT_TRUE(lines.SetLine(8, 0, "noise 0 0 0 0.25 0 0 0"));

  // Built over the model and the lines with a default placement; Get yields the structure that
  // FileSave reads.
  CircuitSaveRecord record(&model, WindowPlacement{}, &lines);
  const std::vector<std::uint8_t> image = Image(record.Get());
  ASSERT_FALSE(image.empty());

  test::ReaderRig rig;
  rig.host.with_metrics = false;
  test::CircuitFileBuilder file = test::CircuitFileBuilder::Empty();
  // The builder's bytes are replaced whole, so the reader sees exactly what FileSave produced.
  file.bytes = image;
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  for (int table = 0; table < kGeneratorTables; ++table) {
    for (int g = 0; g < 2; ++g) {
      SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(g));
      EXPECT_EQ(Values(rig.host.lines.Line(table, g)), Values(lines.Line(table, g)));
    }
  }
}

// The frame around the save: only its placement and box owner are asked for.
class FrameStandIn : public ShellWindows {
 public:
  void CreateMainWindow(const IntRect&) override {}
  void SetupFrameWindow() override {}
  // The placement is stored, so the save sees whatever the test put in it.
  WindowPlacement GetFramePlacement() const override { return placement; }
  void SetFramePlacement(const WindowPlacement& p) override { placement = p; }
  void ShowFrame(int) override {}
  void SetTitle(const std::string&) override {}
  const void* BoxOwner() const override { return this; }
  void PauseInstruments() override {}
  void ResumeInstruments() override {}
  void KillInstrumentTimers() override {}
  bool ChildrenCanClose() override { return true; }
  void ApplySettings(const AppSettings&) override {}
  bool LoadSymbols(bool) override { return true; }
  void BuildNetlist(int) override {}
  void RestartAnalysis() override {}
  bool CircuitModified() const override { return false; }
  void SetCircuitModified(bool) override {}
  void ColorsChanged() override {}

  WindowPlacement placement;
};

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the program keeps beside the part table must survive the user's save
// and the next open: a generator numbered 2 with no generator 1, a filter
// that takes its coefficients from a file, the author's feature switches,
// and the step time and client offsets the circuit was read with.
TEST(CircuitSaveTest, SaveReadSaveKeepsWhatTheCircuitHolds) {
  CompanionBinding binding;
  // Loads the companion library from the program folder; the saves below depend on it.
  ASSERT_TRUE(binding.Bind(ZB_PROGRAM_DIR));
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  // The filter's coefficient file counts as present when the circuit is read back.
  rig.host.existing_filter_files = {"taps.txt"};
  FrameStandIn frame;
  frame.placement.normal = {10, 20, 810, 620};
  // The model getter, reader, state and line table all belong to the rig. The save therefore reads
  // what the test set, and the read-back lands in the same objects.
  CompanionCircuitFiles files(
      binding, frame, [&rig] { return &rig.model; }, &rig.reader, &rig.state, &rig.host.lines);
  std::int32_t untitled = 1;
  files.SetUntitledFlag(&untitled);

  CircuitModel& m = rig.model;
  // Generator 2 with no generator 1; its line goes into slot 1 of the table below.
  m.Parts[0] = Part(kKindGenerator, 2, 100);
  SetRecordText(m.Parts[0].value_text, "pulse 0 2m 3m 5 0 0 0");
  m.Parts[1] = Part(kKindDigitalFilter, 1, 300);
  SetRecordText(m.Parts[1].value_text, "1");
  m.PartCount = 2;
  // The numbers taken, as placing the parts takes them.
  m.PartsNum.CollectUseNum(kKindGenerator, 2);
  m.PartsNum.CollectUseNum(kKindDigitalFilter, 1);
  m.GeneratorCount = 1;
  m.FilterCount = 1;
  SetRecordText(m.FilterNames[0], "taps.txt");
  const std::string pulse = "pulse 50 2m 3m 5 1m 0 0";
  // This stored line differs from the value text, and the read-back compares against this line. So
  // the table line, not the value text, is what must survive.
  ASSERT_TRUE(rig.host.lines.SetLine(2, 1, pulse));
  rig.state.FunctionCodeWord = 0x15;
  rig.state.AnalysisTimeStep = 0.05;
  rig.state.ClientExtent = {7, 99};
  m.Modified = 1;

  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("zb_circuit_save_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The automatic save leaves the flags; the user's clears the program's own.
  ASSERT_EQ(files.SaveCircuit(folder / "auto.zvm", false), CircuitSaveResult::kSaved);
  EXPECT_EQ(untitled, 1);
  EXPECT_EQ(m.Modified, 1);
  ASSERT_EQ(files.SaveCircuit(folder / "first.zvm", true), CircuitSaveResult::kSaved);
  EXPECT_EQ(untitled, 0);
  EXPECT_EQ(m.Modified, 0);

  int kind = 0;
  // Reading replaces the model, state and lines with what first.zvm holds.
  ASSERT_EQ(files.ReadCircuitFile(folder / "first.zvm", true, kind), CircuitReadOutcome::kRead);
  EXPECT_TRUE(rig.Boxes().empty());
  ASSERT_EQ(m.PartCount, 2);
  EXPECT_EQ(m.Parts[0].DesignatorNumber(), 2);
  EXPECT_EQ(Values(rig.host.lines.Line(2, 1)), Values(pulse));
  EXPECT_EQ(RecordText(m.FilterNames[0]), "taps.txt");
  EXPECT_EQ(rig.state.FunctionCodeWord, 0x15u);
  EXPECT_EQ(rig.host.time_step, 0.05);
  EXPECT_EQ(rig.state.ClientExtent, (IntPoint{7, 99}));

  // A save after the read must give identical bytes; anything lost or altered through the reader
  // shows up as a difference.
  ASSERT_EQ(files.SaveCircuit(folder / "second.zvm", true), CircuitSaveResult::kSaved);
  const std::vector<std::uint8_t> first = FileBytes(folder / "first.zvm");
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(FileBytes(folder / "second.zvm"), first);
  std::filesystem::remove_all(folder);
}

// Returns slot names by index, with no file for slots past the list; opening a file always fails
// here.
class SoundSlots : public SignalFileSlots {
 public:
  void CloseFile(int) override {}
  bool OpenSignalFile(std::string_view, int) override { return false; }
  std::string GetFileName(int slot) const override {
    return slot < static_cast<int>(names.size()) ? names[slot] : std::string();
  }
  std::vector<std::string> names;
};

// The signal files the generators play, the view and the background go into
// the file and come back from it.
TEST(CircuitSaveTest, SignalFilesViewAndBackgroundComeBack) {
  CompanionBinding binding;
  ASSERT_TRUE(binding.Bind(ZB_PROGRAM_DIR));
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  FrameStandIn frame;
  CompanionCircuitFiles files(
      binding, frame, [&rig] { return &rig.model; }, &rig.reader, &rig.state, &rig.host.lines);
  SoundSlots sound;
  // Slot 0 lies under the base folder given below and slot 1 outside it. Slot 2 is empty, and slot
  // 3 lies past the three generators stored.
  sound.names = {"/home/u/Documents/Quendrix/Zb40/WaveData/a.wav", "/srv/b.wav", "",
                 "/home/u/Documents/Quendrix/Zb40/c.txt"};
  // The second argument is the folder that signal-file names are made relative to, as the expected
  // .\\WaveData\\a.wav shows.
  files.SetSignalFiles(&sound, "/home/u/Documents/Quendrix/Zb40");
  files.SetViewSource([] { return SchematicView{14, 10, {300, 200}}; });
  files.SetBackgroundSource([] { return 0x00C0FFEEu; });
  CircuitModel& m = rig.model;
  m.Parts[0] = Part(kKindGenerator, 3, 100);
  SetRecordText(m.Parts[0].value_text, "sin 0 0 1k 1 0 0 0");
  m.PartCount = 1;
  m.GeneratorCount = 1;

  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("zb_circuit_view_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ASSERT_EQ(files.SaveCircuit(folder / "a.zvm", true), CircuitSaveResult::kSaved);
  test::CircuitFileBuilder file = test::CircuitFileBuilder::Empty();
  file.bytes = FileBytes(folder / "a.zvm");
  // The folder is removed before reading, so the reader works only from the bytes kept in memory.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);

  // Generators 1 to 3 are stored: the highest number placed.
  ASSERT_EQ(rig.host.opened_signal_files.size(), 2u);
  // Inside the base folder the name becomes relative with backslashes; outside it only the
  // separators change. Empty slot 2 opens nothing.
  EXPECT_EQ(rig.host.opened_signal_files[0], std::make_pair(std::string(".\\WaveData\\a.wav"), 0));
  EXPECT_EQ(rig.host.opened_signal_files[1], std::make_pair(std::string("\\srv\\b.wav"), 1));
  ASSERT_EQ(rig.host.placements.size(), 1u);
  // Origin in bits 0-23; the zoom as (14 - 10) / 2 + 10 in x, as 14 in y.
  const ViewRecordBytes& view = rig.host.placements[0].first;
  // (14 - 10) / 2 + 10 = 12, so x holds 300 | 12 << 24 and y holds 200 | 14 << 24.
  EXPECT_EQ(static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollX)),
            300u | 12u << 24);
  EXPECT_EQ(static_cast<std::uint32_t>(GetI32(view, record_offset::kViewScrollY)),
            200u | 14u << 24);
  EXPECT_EQ(rig.host.brush.colour, 0x00C0FFEEu);
}

// A write that breaks off half-way leaves the file that was there, the
// changes counted as unsaved, and says so.
TEST(CircuitSaveTest, AWriteFailingHalfWayLeavesTheOldFile) {
  CompanionBinding binding;
  ASSERT_TRUE(binding.Bind(ZB_PROGRAM_DIR));
  test::ReaderRig rig;
  rig.host.with_metrics = false;
  FrameStandIn frame;
  CompanionCircuitFiles files(
      binding, frame, [&rig] { return &rig.model; }, &rig.reader, &rig.state, &rig.host.lines);
  const std::filesystem::path root =
      std::filesystem::path(testing::TempDir()) / ("zb_circuit_half_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "prog" / "data");
  // Every folder number maps to an empty path.
  class NoShell : public ShellFolders {
   public:
    std::filesystem::path Folder(int) const override { return {}; }
  } shell;
  FixedWindowMetrics metrics(1024, 768);
  AppPorts ports;
  ports.windows = &frame;
  ports.files = &files;
  ports.metrics = &metrics;
  // The app's program folder is root/prog, whose data folder was created above.
  TZolveryApp app({"zolvemberanth"}, root / "prog", shell, ports);
  // The app's is_new_file becomes the flag that a completed user save clears.
  files.SetUntitledFlag(&app.is_new_file);
  CircuitModel& m = rig.model;
  m.Parts[0] = Part(kKindResistor, 1, 100);
  m.PartCount = 1;
  m.Modified = 1;
  const std::filesystem::path file = root / "amp.zvm";
  ASSERT_TRUE(app.SaveCircuit(file, true));
  const std::vector<std::uint8_t> old = FileBytes(file);
  EXPECT_EQ(m.Modified, 0);

  // Thirty-nine more resistors make the new image larger than the old size plus the 100 bytes the
  // limit allows, so the write breaks off part-way.
  for (int p = 1; p < 40; ++p) m.Parts[p] = Part(kKindResistor, p + 1, 100 + 40 * p);
  m.PartCount = 40;
  m.Modified = 1;
  rig.boxes.Clear();
  rig.boxes.Answer(platform::kIdYes);  // replace amp.zvm
  // Without ignoring SIGXFSZ, going past the size limit would end the process instead of failing
  // the write.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit half = saved;
  // Only the soft limit is lowered, to the old size plus 100 bytes.
  half.rlim_cur = old.size() + 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &half), 0);
  const bool written = app.SaveCircuit(file, true);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(FileBytes(file), old);
  EXPECT_EQ(m.Modified, 1);
  // Still 0 from the first save; the failed save does not set it again.
  EXPECT_EQ(app.is_new_file, 0);
  // First comes the replace question answered above, then the not-written message.
  ASSERT_EQ(rig.boxes.boxes().size(), 2u);
  EXPECT_EQ(rig.boxes.boxes()[1].text, FileNotWrittenText(file));
  // Only prog and amp.zvm remain, so the failed write leaves no other file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 2);  // prog, amp.zvm
  std::filesystem::remove_all(root);
}

// A circuit never read (File New) saves the values a reader takes for a
// view record without them, not zeros.
TEST(CircuitSaveTest, NewCircuitStoresTheReadersDefaults) {
  // With no model at all, the view record still carries the reader's defaults instead of zeros.
  CircuitSaveRecord record(nullptr, WindowPlacement{});
  const ViewPlacementRecord& view = *record.Get().view_placement;
  EXPECT_EQ(view.step_time, kDefaultStepTime);
  EXPECT_EQ(view.client_top, kDefaultClientX);
  EXPECT_EQ(view.client_height, kDefaultClientY);
}

}  // namespace
}  // namespace zb
