#pragma once
// The courseware's sheet objects on one schematic window: made by the
// circuit reader, the block paste and typing; walked for the save; met by
// the mouse and keys of the editing; painted in the schematic's layers
// (pictures by layer, button faces in the printed and copied pictures).
#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "courseware/answr_mng.h"
#include "courseware/page_mng.h"
#include "courseware/ui/courseware_context.h"
#include "model/reader_host.h"
#include "schematic/circuit_paint.h"
#include "schematic/sheet_object_input.h"

namespace zb {

class SimpleWin;
class TInputText;
class InstrumentOwner;
struct FileSaveTables;

class CoursewareSheet : public QObject,
                        public AnswerHost,
                        public SheetObjectInput,
                        public CoursewareHost,
                        public CircuitLayers {
  Q_OBJECT

 public:
  CoursewareSheet(InstrumentOwner& window, CoursewareContext context);
  ~CoursewareSheet() override;

  // Becomes the window's sheet-object factory, input and layers.
  void Install();
  // The folder of the answer list, read when the window is set up.
  void SetAnswerFolder(const std::filesystem::path& folder) { answer_folder_ = folder; }
  AnswrMng& Answers() { return answers_; }
  const PageMng& Pages() const { return pages_; }
  // --- AnswerHost.
  std::vector<std::string> MarkButtonCommands() const override;
  // The schematic window shows and hides its instruments and buttons.
  void ShowInstrumentsByMask(std::uint32_t allowed, std::uint32_t mask, bool keep) override;
  // Picture 5050, read from the program's data.
  void SetPlaceholder(const QImage& picture);
  // A new object of `kind` at a sheet point; null for a kind not made here.
  SimpleWin* Create(std::int32_t kind, IntPoint at);
  // The objects in the order they were made.
  std::vector<SimpleWin*> Objects() const;
  int CountOf(std::int32_t kind) const;
  // The save's sheet-object table, from each object's stored form with its
  // paths relative to the folder of the file; a button only kept for the
  // session is left out. The paths left out because neither form fits go
  // to `left_out` (stored form, whole).
  void FillSave(FileSaveTables& tables, std::vector<std::string>* left_out = nullptr);
  // Every object follows the zoom and scrolling (the idle pass).
  void IdleAll();

  // --- SheetObjectInput.
  SheetObject* ObjectUnderMouse() const override;
  std::vector<SheetObject*> TextsInRect(const IntRect& rect, int mode) override;
  void ShowSelected(SheetObject* object) override;
  void DeselectTexts() override;
  int IndexOf(const SheetObject* object) const override;
  void RemoveFromSheet(SheetObject* object) override;
  bool ButtonCommandAt(ButtonCommand& out) override;
  void ButtonHover(SheetPoint raw) override;
  void ResetMarks() override;
  bool CreateTextAt(SheetPoint sheet, char32_t ch) override;
  void TypeCharacter(char32_t ch) override;
  bool DeleteFocusedText() override;

  // --- CoursewareHost.
  void DeleteAllSheetObjects() override;
  int TextObjectCount() const override;
  int ButtonAndPictureCount() const override;
  int GraphCount() const override { return CountOf(411); }
  void CreateTextObject(int kind, int slot) override;
  void CreatePicture(const SheetObjectImage& record, std::string_view text,
                     std::string_view circuit_path) override;
  void CreateButton(const SheetObjectImage& record, std::string_view text,
                    std::string_view circuit_path) override;
  void CreateGraph(const SheetObjectImage& record, std::string_view text) override;
  void LayoutGraphs() override;
  std::vector<AnswerBoxEntry> CollectAnswerBoxes() override;
  int PageNumberOf(std::string_view page_name) override { return pages_.PageNumberOf(page_name); }
  void CheckAnswer(int page, std::string_view question, std::string_view answer) override {
    answers_.CheckAnswer(page, question, answer);
  }
  void Evaluate(int page) override { answers_.Evaluate(page, true); }

  // --- CircuitLayers: pictures and faces here, the rest to the window's.
  void CollectSheetObjects(const PaintContext& c) override { base().CollectSheetObjects(c); }
  void Pictures(CircuitPainter& painter, const PaintContext& c, int layer) override;
  void SheetTexts(CircuitPainter& painter, const PaintContext& c, int layer) override;
  void RefreshOpenPinMarks(CircuitPainter& p, const PaintContext& c) override {
    base().RefreshOpenPinMarks(p, c);
  }
  void PartLabels(CircuitPainter& p, const PaintContext& c, const PartRecord& part,
                  int highlight) override {
    base().PartLabels(p, c, part, highlight);
  }
  void LedLamp(CircuitPainter& p, const PaintContext& c, const PartRecord& part) override {
    base().LedLamp(p, c, part);
  }
  void DragFrame(CircuitPainter& p, const PaintContext& c) override { base().DragFrame(p, c); }
  void GraphObjects(CircuitPainter& painter, const PaintContext& c) override;
  void ProbeMarkers(CircuitPainter& p, const PaintContext& c) override {
    base().ProbeMarkers(p, c);
  }
  void TesterReadout(CircuitPainter& p, const PaintContext& c, int tester) override {
    base().TesterReadout(p, c, tester);
  }
  void ButtonObjects(CircuitPainter& painter, const PaintContext& c) override;
  void Instruments(CircuitPainter& p, const PaintContext& c) override { base().Instruments(p, c); }
  void LinkMarks(CircuitPainter& p, const PaintContext& c) override { base().LinkMarks(p, c); }
  void FoundPartHighlight(CircuitPainter& p, const PaintContext& c) override {
    base().FoundPartHighlight(p, c);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CircuitLayers& base();
  // Relative names of a page being read resolve against its own folder.
  void ReadingFrom(std::string_view circuit_path);

  InstrumentOwner& window_;
  CoursewareContext outer_;
  CoursewareContext context_;
  std::string reading_base_;
  // While a state file of the program is read: the folder of the circuit it
  // stands for.
  std::string earlier_base_;
  // A circuit file is being written: its paths are stored relative.
  bool writing_file_ = false;
  bool reading_file_ = false;  // a picture or button of a circuit file
  std::vector<SimpleWin*> graphs_read_;
  bool idle_pending_ = false;
  std::filesystem::path answer_folder_;
  AnswrMng answers_{*this, {}};
  PageMng pages_;
  // The command button the mouse was last over.
  QPointer<TInputText> hover_;
};

}  // namespace zb
