/*
 * Builds circuit file images by hand in little-endian order, writes them to a temporary folder per
 * call, and runs CircuitFileReader over them among fakes that answer its questions and log its
 * calls. CircuitFileBuilder begins with a kind word, a version line and an interval word, then
 * appends sections through chained calls. Tags are XOR-masked for two file kinds; bodies are
 * plain. Le32, LeF64 and ParamImage make record images for Sized and Numbered sections.
 * ReaderRigWith joins one model, the record table, the file state, the fakes and the reader; Read
 * writes the file, reads it and deletes its folder.
 */
#pragma once
// Circuit files of every version, written section by section from the byte
// layouts of the format (independently of the companion library's writer),
// and the fake program around the reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "fake_model_host.h"
#include "model/circuit_file_reader.h"
#include "model/generator_lines.h"
#include "model/limits.h"
#include "platform/message_box_recorder.h"

namespace zb::test {

namespace fs = std::filesystem;

// A file image built word by word. Tags of the kinds 4815 and 4526 are
// stored masked; bodies are plain.
class CircuitFileBuilder {
 public:
  // Example: the default kind 2745 gives mask 0, so tags go out as given; kind 4815 or 4526 makes
  // every Tag XOR with kSectionTagMask.
  explicit CircuitFileBuilder(const std::string& version = "4.032", int interval = 200,
                              int kind = 2745) {
    Word(kind);
    Text("Zolvem Beranth Version " + version + "\n");
    Word(interval);
    mask_ = (kind == 4815 || kind == 4526) ? kSectionTagMask : 0;
  }
  // A header with a version line of its own.
  static CircuitFileBuilder WithLine(const std::string& line, int kind = 2745) {
    CircuitFileBuilder b;
    b.bytes.clear();
    b.Word(kind);
    b.Text(line);
    b.Word(0);
    return b;
  }

  // Keeps only the low 16 bits, low byte first; e.g. -2 is written as FE FF.
  CircuitFileBuilder& Word(int v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    return *this;
  }
  CircuitFileBuilder& Words(std::initializer_list<int> vs) {
    for (int v : vs) Word(v);
    return *this;
  }
  CircuitFileBuilder& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  // Writes the IEEE bit pattern low byte first, so the reader's doubles are checked byte for byte.
  CircuitFileBuilder& Double(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  CircuitFileBuilder& Text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  CircuitFileBuilder& Raw(const std::vector<std::uint8_t>& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // XOR with the mask; masking a masked tag again gives the plain tag back.
  CircuitFileBuilder& Tag(int tag) { return Word(tag ^ mask_); }
  // A word length and the text (no terminator).
  CircuitFileBuilder& CountedText(const std::string& s) { return Word(int(s.size())).Text(s); }

  // --- Sections of files newer than 3.28.
  struct Row {
    int count = 0;
    int next_new = 1;
    std::vector<int> free;
  };
  // Rows 30, 31, ... in order; rows not given are written empty.
  CircuitFileBuilder& Numbering(const std::vector<Row>& rows, int length_override = -1) {
    std::vector<int> words{70};
    for (int r = 0; r < 70; ++r) {
      const Row row = r < int(rows.size()) ? rows[r] : Row{};
      words.push_back(row.count);
      words.push_back(row.next_new);
      for (int n : row.free) words.push_back(n);
    }
    Tag(0).Word(length_override >= 0 ? length_override : int(2 * words.size()));
    for (int w : words) Word(w);
    return *this;
  }
  // The length is 8 bytes per value.
  CircuitFileBuilder& Generator(int tag, const std::vector<double>& values) {
    Tag(tag).Word(int(8 * values.size()));
    for (double v : values) Double(v);
    return *this;
  }
  // The length is 2 for the count word plus 14 per wire: five words, then one 32-bit value per
  // wire after all the word groups. Three wires give 44. The stored count can be set apart from
  // the wires actually written.
  CircuitFileBuilder& Wires(const std::vector<std::array<int, 6>>& wires, int count = -1) {
    const int n = count >= 0 ? count : int(wires.size());
    Tag(20).Word(2 + 14 * int(wires.size())).Word(n);
    for (const auto& w : wires) Words({w[0], w[1], w[2], w[3], w[4]});
    for (const auto& w : wires) U32(static_cast<std::uint32_t>(w[5]));
    return *this;
  }
  // Count word, then two words per junction: 2 + 4 per junction bytes.
  CircuitFileBuilder& Junctions(const std::vector<std::array<int, 2>>& junctions) {
    Tag(21).Word(2 + 4 * int(junctions.size())).Word(int(junctions.size()));
    for (const auto& j : junctions) Words({j[0], j[1]});
    return *this;
  }
  // One set record of the filter section (the section head is FilterSets).
  struct FilterSet {
    int index = 0;
    // The body layout depends on this value; see FilterSets.
    int state = -1;  // -2 coefficients, -1 empty, else a file name
    int taps = 0;
    double fs = 0;
    int window = 0, mode = 0;
    double low = 0, high = 0;
    int flag = 0;
    std::vector<double> real, imag;
    std::string name;
    // Lets a test store a point count that differs from the arrays actually written.
    int points = -1;  // stored point count when not the arrays' size
  };
  // Each set is a 32-bit byte length followed by its body. The body is built in a separate
  // unmasked builder so its length is known before it is appended. Coefficient sets write the
  // numbers then the real and imaginary arrays, empty sets nothing more, and named sets the name
  // with a newline.
  CircuitFileBuilder& FilterSets(const std::vector<FilterSet>& sets) {
    Tag(26).U32(2).Word(int(sets.size()));
    for (const FilterSet& s : sets) {
      CircuitFileBuilder body = Empty();
      body.Words({s.index, s.state});
      if (s.state == -2) {
        body.Word(s.taps).Double(s.fs).Words({s.window, s.mode});
        body.Word(s.points >= 0 ? s.points : int(s.real.size()));
        body.Double(s.low).Double(s.high).Word(s.flag);
        for (double v : s.real) body.Double(v);
        for (double v : s.imag) body.Double(v);
      } else if (s.state != -1) {
        body.Text(s.name + "\n");
      }
      U32(std::uint32_t(body.bytes.size())).Raw(body.bytes);
    }
    return *this;
  }
  // Defaults make a valid part: kind 31, designator 1, value "10k", an empty parameter block and
  // every net unconnected.
  struct Part {
    int kind = 31;
    int rotation = 0, mirror = 0, number = 1, variant = 0, x = 0, y = 0;
    std::string value = "10k";
    std::string label = "{---}";
    bool has_block = true;  // the parameter (or extension) block
    std::vector<std::uint8_t> block;
    std::vector<int> nets;
  };
  // Six words after the length word 12, then the counted value and label, then the block with its
  // length when has_block is set. The words 56 and 10 come next, then ten net words padded with
  // -2, and a closing 0 word.
  CircuitFileBuilder& PartSection(const Part& p) {
    Tag(p.kind).Word(12).Words({p.rotation, p.mirror, p.number, p.variant, p.x, p.y});
    CountedText(p.value).CountedText(p.label);
    if (p.has_block) Word(int(p.block.size())).Raw(p.block);
    Word(56).Word(10);
    for (int i = 0; i < 10; ++i) Word(i < int(p.nets.size()) ? p.nets[i] : -2);
    return Word(0);
  }
  // A record stored with its length word, and one with a number before it.
  CircuitFileBuilder& Sized(int tag, const std::vector<std::uint8_t>& record) {
    return Tag(tag).Word(int(record.size())).Raw(record);
  }
  CircuitFileBuilder& Numbered(int tag, int number, const std::vector<std::uint8_t>& record) {
    return Tag(tag).Word(number).Word(int(record.size())).Raw(record);
  }
  // The text's count word defaults to its size, so the caller puts the terminating zero in the
  // string; n overrides the count to write one that does not match.
  CircuitFileBuilder& SheetObject(int kind, const std::vector<std::uint8_t>& record,
                                  const std::string& text_with_zero, int n = -1) {
    Sized(kind, record);
    return Word(n >= 0 ? n : int(text_with_zero.size())).Text(text_with_zero);
  }

  // Every call makes its own folder from the process id and a counter shared by all builders, so
  // parallel test processes and repeated writes never share a file.
  fs::path WriteTo(const std::string& name) const {
    // Test processes run side by side: the process id keeps their folders apart.
    static std::atomic<int> counter{0};
    const fs::path dir = fs::path(testing::TempDir()) / ("zb_reader_" + std::to_string(::getpid()) +
                                                         "_" + std::to_string(counter++));
    fs::create_directories(dir);
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
  }

  // The default header is built and then dropped, leaving an empty image with mask 0, as used for
  // filter set bodies.
  static CircuitFileBuilder Empty() {
    CircuitFileBuilder b;
    b.bytes.clear();
    return b;
  }

  std::vector<std::uint8_t> bytes;

 private:
  int mask_ = 0;
};

// Two's complement, low byte first; e.g. -1 gives four FF bytes.
inline std::vector<std::uint8_t> Le32(std::int32_t v) {
  std::vector<std::uint8_t> b(4);
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  return b;
}
inline std::vector<std::uint8_t> LeF64(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  std::vector<std::uint8_t> b(8);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return b;
}
// A parameter record image: the word, then the doubles.
inline std::vector<std::uint8_t> ParamImage(std::int32_t word, const std::vector<double>& values) {
  std::vector<std::uint8_t> b = Le32(word);
  for (double v : values) {
    const auto d = LeF64(v);
    b.insert(b.end(), d.begin(), d.end());
  }
  return b;
}
// The reverse of LeF64: reads eight bytes at off, low byte first, and throws through at() if the
// image is too short.
inline double ImageF64(const std::vector<std::uint8_t>& b, std::size_t off) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b.at(off + i);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Every override returns a public field, so a test sets the frame's geometry directly. The
// defaults agree: client origin 104,73 is window origin 100,50 plus the sizing frame 4 across, and
// 4 + the caption's 19 down.
class FixedFrameMetrics : public FrameMetrics {
 public:
  int g = 4, caption = 19, menu = 20, full_screen_height = 700, screen_width = 1280,
      screen_height = 1024, maximized_height = 1032;
  WindowPlacement placement;
  bool minimized = false, zoomed = false;
  int frame_height = 600, schematic_left = 0, schematic_height = 480, status_bar = 20,
      dock_top = 30, dock_bottom = 0, zoom = 10;
  IntPoint window_origin{100, 50}, client_origin{104, 73}, scroll{0, 0};

  int SizingFrameHeight() const override { return g; }
  int CaptionHeight() const override { return caption; }
  int MenuHeight() const override { return menu; }
  int FullScreenHeight() const override { return full_screen_height; }
  int ScreenWidth() const override { return screen_width; }
  int ScreenHeight() const override { return screen_height; }
  int MaximizedWindowHeight() const override { return maximized_height; }
  WindowPlacement Placement() const override { return placement; }
  bool FrameMinimized() const override { return minimized; }
  bool FrameZoomed() const override { return zoomed; }
  int FrameWindowHeight() const override { return frame_height; }
  IntPoint FrameWindowOrigin() const override { return window_origin; }
  IntPoint FrameClientOrigin() const override { return client_origin; }
  int SchematicLeft() const override { return schematic_left; }
  int SchematicHeight() const override { return schematic_height; }
  int StatusBarHeight() const override { return status_bar; }
  int DockedBarHeight(bool top) const override { return top ? dock_top : dock_bottom; }
  int SchematicZoom() const override { return zoom; }
  IntPoint ScrollOrigin() const override { return scroll; }
};

// The program around the reader: instrument windows as flags, everything
// else recorded.
class FakeReaderHost : public CircuitReaderHost {
 public:
  explicit FakeReaderHost(CircuitModel& model) : model_(model) {}

  GeneratorLines lines;
  FixedFrameMetrics metrics;
  bool with_metrics = true;
  std::vector<std::string> openable_signal_files;
  std::vector<std::pair<std::string, int>> opened_signal_files;
  std::vector<std::string> existing_filter_files;
  // Indexed by the InstrumentKind value, 0 to 2, and an instrument number up to 7; refuse and
  // placed_from_file use the same indexing.
  std::array<std::array<bool, 8>, 3> windows{};  // [kind][number]
  std::array<std::array<bool, 8>, 3> refuse{};   // creation refused
  std::array<std::array<bool, 8>, 3> placed_from_file{};
  std::vector<std::pair<int, int>> shown;  // kind, number in showing order
  std::vector<int> tester_states_loaded;
  std::vector<int> placed_testers;
  std::vector<std::pair<int, bool>> buttons;
  int reset_circuit_calls = 0;
  int undo_clears = 0;
  int own_clipboard_clears = 0;
  int close_all_instruments = 0;
  int sheet_width = 0, sheet_height = 0;
  int extent_right = 0, extent_bottom = 0;
  double time_step = -1;
  BackgroundBrush brush;
  bool brush_set = false;
  int brush_activations = 0;
  std::vector<BarLayoutState> bars;
  std::vector<std::pair<ViewRecordBytes, bool>> placements;
  // All bits set means LoadPartsLibrary was never called.
  std::uint32_t parts_library_code = 0xFFFFFFFF;
  bool guide_grid = false;

  static int K(InstrumentKind k) { return static_cast<int>(k); }

  void ResetCircuit() override { ++reset_circuit_calls; }
  GeneratorLines* SourceLines() override { return &lines; }
  // Every request is logged with its generator; it succeeds only for names in
  // openable_signal_files.
  bool OpenSignalFile(std::string_view name, int generator) override {
    opened_signal_files.emplace_back(std::string(name), generator);
    for (const auto& f : openable_signal_files) {
      if (f == name) return true;
    }
    return false;
  }
  bool FilterFileExists(std::string_view name) override {
    for (const auto& f : existing_filter_files) {
      if (f == name) return true;
    }
    return false;
  }
  void ApplyGrid(bool guide) override { guide_grid = guide; }
  void SetSheetSize(int w, int h) override {
    sheet_width = w;
    sheet_height = h;
  }
  void SetAnalysisTimeStep(double s) override { time_step = s; }
  void SetBackgroundBrush(const BackgroundBrush& b) override {
    brush = b;
    brush_set = true;
  }
  void ActivateBackgroundBrush() override { ++brush_activations; }
  void GetDrawingExtent(int& right, int& bottom) override {
    right = extent_right;
    bottom = extent_bottom;
  }
  void LoadPartsLibrary(std::uint32_t code) override { parts_library_code = code; }
  void ClearOwnClipboardData() override { ++own_clipboard_clears; }
  void ClearUndoHistory() override { ++undo_clears; }
  void ApplyBarLayout(const BarLayoutState& s, bool) override { bars.push_back(s); }
  void RestorePlacement(const ViewRecordBytes& v, double, bool apply) override {
    placements.emplace_back(v, apply);
  }
  void SetInstrumentButton(int command, bool pressed) override {
    buttons.emplace_back(command, pressed);
  }
  const FrameMetrics* Metrics() const override { return with_metrics ? &metrics : nullptr; }
  // Clears every window flag but leaves the z-order as it is, unlike DeleteInstrument.
  void CloseAllInstruments() override {
    ++close_all_instruments;
    for (auto& k : windows) k.fill(false);
  }
  bool HasInstrumentWindow(InstrumentKind k, int n) const override { return windows[K(k)][n]; }
  void DeleteInstrument(InstrumentKind k, int n) override {
    windows[K(k)][n] = false;
    model_.ZOrder.Remove(Handle(k, n));
  }
  // Fails when the window already exists or creation is refused. Testers are never put into the
  // z-order.
  bool CreateInstrument(InstrumentKind k, int n) override {
    if (windows[K(k)][n] || refuse[K(k)][n]) return false;
    windows[K(k)][n] = true;
    if (k != InstrumentKind::kTester) model_.ZOrder.BringToFront(Handle(k, n));
    return true;
  }
  void SetPlacedFromFile(InstrumentKind k, int n) override { placed_from_file[K(k)][n] = true; }
  void LoadTesterState(int n, const TesterRecordBytes&) override {
    tester_states_loaded.push_back(n);
  }
  // An instrument is identified by the address of its slot in handles_, the same address Handle
  // gives the z-order.
  bool IdentifyInstrument(const void* w, InstrumentKind& k, int& n) const override {
    for (int kind = 0; kind < 3; ++kind) {
      for (int i = 0; i < 8; ++i) {
        if (w == &handles_[kind][i]) {
          k = static_cast<InstrumentKind>(kind);
          n = i;
          return true;
        }
      }
    }
    return false;
  }
  void ShowInstrument(InstrumentKind k, int n) override { shown.emplace_back(K(k), n); }
  bool InstrumentVisible(InstrumentKind k, int n) const override { return windows[K(k)][n]; }
  void PlaceTesterWindow(int n) override { placed_testers.push_back(n); }

  // The address stays valid as long as the host lives, so z-order entries and IdentifyInstrument
  // agree.
  void* Handle(InstrumentKind k, int n) { return &handles_[K(k)][n]; }

 private:
  CircuitModel& model_;
  std::array<std::array<char, 8>, 3> handles_{};
};

// Counts sheet objects by group and logs each one made, with a fixed kind number for pictures,
// buttons and graphs. Text objects are logged with the kind passed and empty text.
class FakeCourseware : public CoursewareHost {
 public:
  struct Made {
    int kind;
    std::string text;
  };
  int texts = 0, buttons_pictures = 0, graphs = 0;
  std::vector<Made> made;
  std::vector<AnswerBoxEntry> answer_boxes;
  int page = -1;
  std::string page_name_asked;
  std::vector<std::string> checked;
  // -100 means Evaluate was not called; page -1 is what PageNumberOf returns unless a test sets
  // it.
  int evaluated_page = -100;
  bool graphs_laid_out = false;

  // Clears the log only; the counters are reset separately by ResetSheetObjectCounts.
  void DeleteAllSheetObjects() override { made.clear(); }
  void ResetSheetObjectCounts() override { texts = buttons_pictures = graphs = 0; }
  int TextObjectCount() const override { return texts; }
  int ButtonAndPictureCount() const override { return buttons_pictures; }
  int GraphCount() const override { return graphs; }
  void CreateTextObject(int kind, int) override {
    ++texts;
    made.push_back({kind, ""});
  }
  void CreatePicture(const std::array<std::uint8_t, kSheetObjectRecordSize>&, std::string_view t,
                     std::string_view) override {
    ++buttons_pictures;
    made.push_back({409, std::string(t)});
  }
  void CreateButton(const std::array<std::uint8_t, kSheetObjectRecordSize>&, std::string_view t,
                    std::string_view) override {
    ++buttons_pictures;
    made.push_back({410, std::string(t)});
  }
  void CreateGraph(const std::array<std::uint8_t, kSheetObjectRecordSize>&,
                   std::string_view t) override {
    ++graphs;
    made.push_back({411, std::string(t)});
  }
  void LayoutGraphs() override { graphs_laid_out = true; }
  std::vector<AnswerBoxEntry> CollectAnswerBoxes() override { return answer_boxes; }
  // Remembers the last name asked for and returns page whatever the name.
  int PageNumberOf(std::string_view name) override {
    page_name_asked = std::string(name);
    return page;
  }
  void CheckAnswer(int, std::string_view q, std::string_view a) override {
    checked.push_back(std::string(q) + "=" + std::string(a));
  }
  void Evaluate(int p) override { evaluated_page = p; }
};

// The reader with its model and fakes; the model host `Host` gives it its
// symbols (none by default).
template <class Host = FakeModelHost>
struct ReaderRigWith {
  // The folder is removed even when reading failed, and removal errors are ignored; last_path
  // still names the deleted file afterwards.
  CircuitReadResult Read(const CircuitFileBuilder& file, bool interactive = true,
                         const std::string& name = "circuit.zvm") {
    last_path = file.WriteTo(name);
    const CircuitReadResult result = reader.Read(last_path, interactive);
    std::error_code ignored;
    fs::remove_all(last_path.parent_path(), ignored);
    return result;
  }
  // Texts of the boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.boxes()) out.push_back(b.text);
    return out;
  }

  platform::MessageBoxRecorder boxes;
  Host model_host;
  CircuitModel model{model_host};
  StoredInstrumentRecords records;
  CircuitFileState state;
  FakeReaderHost host{model};
  FakeCourseware courseware;
  CircuitFileReader reader{model, records, state, host, courseware};
  fs::path last_path;
};
using ReaderRig = ReaderRigWith<>;

}  // namespace zb::test
