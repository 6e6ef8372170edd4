#pragma once
// The circuit-file reader: recognises a circuit file and its version, clears
// the circuit in use, reads the tagged sections of every file version into
// the model, the instrument records and the windows, and finishes the read.
// Everything read from the file is checked before use: a section whose
// counts, lengths, indexes or numbers do not fit is refused like unknown
// data, the read fails and the circuit is left empty. A file that ends
// inside a section, or whose counts or lengths run past its end, is read up
// to that section and reported as damaged.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/int_point.h"
#include "model/circuit_file_stream.h"
#include "model/circuit_model.h"
#include "model/reader_host.h"
#include "model/stored_records.h"

namespace zb {

// Members of the application object that the reader reads and sets.
struct CircuitFileState {
  // Kind word of the current circuit (2745 after New).
  std::int32_t FileKindWord = kFileKindCircuit;
  // Version of the file being read, less kFileVersionBias; the writer's
  // version outside a read.
  double FileVersion = kWriterFileVersion - kFileVersionBias;
  std::uint32_t FunctionCodeWord = 0;
  // The continuous analysis' time step and the frame's client offsets as the
  // last read gave them, which a save stores again while no window keeps
  // its own.
  double AnalysisTimeStep = kDefaultStepTime;
  IntPoint ClientExtent{kDefaultClientX, kDefaultClientY};
  // Load options: take the instruments, the window state and the bars from
  // the file.
  bool LoadInstFlag = true;
  bool LoadWinFlag = true;
  bool LoadCntBarFlag = true;
  bool GuideOpenFlag = false;   // a guide page is being opened
  bool GuideLoadFlag = false;   // the guide command opens the guide circuit
  std::string CurrentFileName;  // names the page of a start-up read
  std::string SoundDataFolder;  // stored form, "\\" at its end
};

enum class CircuitReadResult : int {
  kFailed = 0,  // refused or failed; see the message shown
  kRead = 1,
  // Start-up is not finished: nothing was read and the circuit in use stays.
  // A caller must not adopt the file's name for it.
  kNotRead = 2,
  // The file is damaged (cut short, or a count or length runs past its
  // end): the circuit in use is what came before the section where that
  // showed. A caller must not save over the file without asking.
  kDamaged = 3,
};

class CircuitFileReader {
 public:
  CircuitFileReader(CircuitModel& model, StoredInstrumentRecords& records, CircuitFileState& state,
                    CircuitReaderHost& host, CoursewareHost& courseware);

  // Replaces the circuit in use by the file's. Not interactive (start-up):
  // no boxes but the signal-file one, no extension test, guide pages
  // accepted, instruments, window state and bars always taken from the file.
  CircuitReadResult Read(const std::filesystem::path& path, bool interactive);

 private:
  enum class Section { kOk, kBad };

  // Frame (circuit_file_reader.cpp).
  bool ExtensionAccepted(const std::filesystem::path& path) const;
  bool ReadVersion(double& version);
  void ClearCircuit();
  void ReadHeaderAfterClearing();
  Section Dispatch(int tag);
  CircuitReadResult Fail();
  // The parts the reader has kept so far (a part section that meets the end
  // of the file is taken back), with the wire and junction counts.
  struct KeptCounts {
    int parts, wires, junctions, generators, grounds, others;
  };
  KeptCounts Kept() const;
  CircuitReadResult Damaged(const KeptCounts& before);
  void SetTimeStep(double seconds);
  void Message(std::string_view text, std::string_view caption = {}) const;
  void MessageAlways(std::string_view text) const;

  // Sections (circuit_file_sections.cpp).
  Section ReadNumbering();
  Section ReadGeneratorLine(int tag);
  Section ReadWires();
  Section ReadJunctions();
  Section ReadFilterSets();
  Section ReadFilterSet(std::int64_t length, bool sized);
  Section ReadFilterCoefficients(int k, std::int64_t length, std::int64_t& consumed, bool sized);
  Section ReadScope(int tag);
  Section ReadTester();
  Section ReadView();
  Section ReadBarLayout();
  Section ReadBackground();
  Section PassOver();
  Section ReadSheetObject(int kind);
  // Record and text of a sheet object; `text` has room for the longest text
  // and `text_start` gets the position of the text in the file.
  Section ReadSheetObjectBody(std::uint8_t* record, char* text, int& n, std::size_t& text_start);
  Section ReadUnknown();
  // Reads a record by the sized-record rule: returns the length word, or -1
  // for a negative one (the record is then untouched) or one the file ends
  // inside (the record must not be used).
  int ReadSized(std::uint8_t* record, std::size_t n);
  // The record form of instrument, view and bar sections: sized in files
  // newer than 3.07, else `old_size` bytes. False for a negative length and
  // for a record the file ends inside.
  bool ReadRecordForm(std::uint8_t* record, std::size_t n, std::size_t old_size);

  // Parts (circuit_file_parts.cpp).
  Section ReadPart(int kind);
  Section ReadPartParams(PartRecord& part, double old_value);
  bool ReadTextField(std::array<char, kRecordTextSize>& field);
  Section SkipBlock();
  void FixOpAmpLabel(PartRecord& part);
  bool KeepPart(PartRecord& part, bool surplus_generator);

  // Finishing (read_finish.cpp).
  void Finish();
  void MoveOldInstrumentPositions();
  void ShowInstrumentsInStackingOrder();
  void MarkAnswers();

  CircuitModel& model_;
  StoredInstrumentRecords& records_;
  CircuitFileState& state_;
  CircuitReaderHost& host_;
  CoursewareHost& courseware_;

  // State of one call.
  CircuitFileStream in_;
  std::filesystem::path path_;
  bool interactive_ = false;
  double v_ = 0.0;
  std::uint16_t tag_mask_ = 0;
  int generator_value_count_ = 4;
  int generator_index_ = -1;
  int generators_kept_ = 0;
  int grounds_kept_ = 0;
  int others_kept_ = 0;
  int old_numbering_row_ = 0;
  bool part_warning_ = false;
  bool wire_warning_ = false;
  bool junction_warning_ = false;
  bool text_message_shown_ = false;
  bool button_message_shown_ = false;
  bool wire_section_read_ = false;
  bool junction_section_read_ = false;
  // Only a file that stores a background changes the window's.
  bool background_read_ = false;
  std::array<std::vector<int>, kPartKindRows> dropped_;
  bool saved_load_inst_ = true;
  bool saved_load_win_ = true;
  bool saved_load_bar_ = true;
  int sheet_width_ = kSheetWidth;
  int sheet_height_ = kSheetHeight;
};

}  // namespace zb
