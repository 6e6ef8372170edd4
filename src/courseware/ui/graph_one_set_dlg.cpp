/*
 * Builds the graph box dialog's controls and connects them to GraphOneSetRules, which holds the
 * logic: a designator field with up-down arrows, a graph list, and four number fields for place
 * and pane size. Typing a designator restarts a single-shot timer, and the lookup runs only when
 * the timer fires; stepping with the arrows or pressing OK stops any pending lookup first. The
 * rules report a new graph list through list_changed, and FillGraphList refills the combo without
 * echoing the change back. OK has the rules check a copy of the settings, then writes them into
 * the box through its stored record.
 */
#include "courseware/ui/graph_one_set_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/standard_messages.h"
#include "courseware/courseware_dialog_ids.h"
#include "courseware/graph_list_names.h"
#include "courseware/graph_part.h"
#include "courseware/sheet_object_record.h"
#include "courseware/ui/graph.h"
#include "partlib/parts_library.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/up_down_arrows.h"

namespace zb {

namespace id = graph_one_set;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// Both lambdas capture the window by reference, so the source holds only as long as that owner
// lives.
GraphOneSetSource SourceOf(InstrumentOwner& window) {
  GraphOneSetSource s;
  s.model = &window.Model();
  // As the box itself counts graph data when it picks a part.
  s.has_graph_data = [&window](std::int32_t kind) {
    int count = 0;
    return (window.GetPartGraphData(kind, count) != nullptr && count > 0) ||
           FamilyHasGraphList(window.PartModelHost().Library(), kind);
  };
  // The graph names for a kind come from the library's layouts and sections.
  s.graph_names = [&window](std::int32_t kind) {
    const PartsLibrary& library = window.PartModelHost().Library();
    return GraphListNames(library.Layouts(), library.Sections(), kind);
  };
  return s;
}

QLineEdit* NumberEdit(WidgetControls& controls, int control) {
  auto* edit = controls.Add(control, new QLineEdit);
  edit->setFixedWidth(70);
  return edit;
}

}  // namespace

// The settings are read through the box's save path rather than its members, so the dialog starts
// from exactly what would be stored: the record's rectangle and the fields parsed back from the
// text.
GraphBoxSettings GraphBoxSettingsOf(Graph& box) {
  SheetObjectImage record{};
  std::string text;
  box.SaveRecord(record, text);
  GraphBoxSettings s;
  s.rect = SheetObjectRecord::FromImage(record).rect;
  ParseGraphText(text, s.fields);
  return s;
}

// The box is saved first so that every record field except the rectangle keeps its current value.
// Relayout follows because LoadRecord only places the box and makes no dialog for a new part; the
// model is then marked modified.
void ApplyGraphBoxSettings(Graph& box, const GraphBoxSettings& settings) {
  SheetObjectImage record{};
  std::string text;
  box.SaveRecord(record, text);
  SheetObjectRecord r = SheetObjectRecord::FromImage(record);
  r.rect = settings.rect;
  box.LoadRecord(r.ToImage(), FormatGraphText(settings.fields));
  box.Relayout();
  box.Owner().Model().Modified = 1;
}

GraphOneSetDlg::GraphOneSetDlg(Graph& box)
    : QDialog(&box),
      box_(box),
      rules_(controls_, SourceOf(box.Owner()), box.Owner().SheetSize(), this),
      settings_(GraphBoxSettingsOf(box)) {
  // The destructor resets this flag to 0, so the pair brackets the dialog's life.
  SetDialogOpen(this, 1);
  setWindowTitle(Q("グラフの設定"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;

  grid->addWidget(new QLabel(Q("部品番号")), 0, 0);
  auto* part = new QHBoxLayout;
  auto* designator = NumberEdit(controls_, id::kDesignator);
  part->addWidget(designator);
  // The up arrow gives -1, as the system's up-down control does; it steps
  // to the next part.
  part->addWidget(controls_.Add(id::kUpDown, MakeUpDownArrows([this](int delta) {
                                  // A pending lookup is stopped so that it cannot fire after the
                                  // step with the typed text.
                                  look_up_.stop();
                                  rules_.StepPart(-delta);
                                })));
  part->addStretch(1);
  grid->addLayout(part, 0, 1);

  grid->addWidget(new QLabel(Q("グラフの種類")), 1, 0);
  graphs_ = controls_.Add(id::kGraphList, new QComboBox);
  graphs_->setMinimumWidth(160);
  grid->addWidget(graphs_, 1, 1);

  const struct {
    int control;
    const char* label;
  } kNumbers[] = {{id::kX, "X座標"},
                  {id::kY, "Y座標"},
                  {id::kPaneWidth, "グラフの幅"},
                  {id::kPaneHeight, "グラフの高さ"}};
  // The number rows start at 2, below the part row and the graph list row.
  int row = 2;
  for (const auto& n : kNumbers) {
    grid->addWidget(new QLabel(Q(n.label)), row, 0);
    grid->addWidget(NumberEdit(controls_, n.control), row++, 1);
  }
  layout->addLayout(grid);

  layout->addWidget(OkCancelButtons(*this));

  look_up_.setSingleShot(true);
  look_up_.setInterval(id::kLookUpDelayMs);
  connect(&look_up_, &QTimer::timeout, this, &GraphOneSetDlg::LookUpTimerDue);
  // textEdited fires only when the user types, not on programmatic changes, so filling the field
  // from the rules starts no lookup.
  connect(designator, &QLineEdit::textEdited, this, [this] { look_up_.start(); });
  connect(graphs_, &QComboBox::currentIndexChanged, this,
          [this](int index) { rules_.SelectGraph(index); });
  // This is set before SetupWindow, so a list reported while the window is set up still reaches
  // the combo.
  rules_.list_changed = [this] { FillGraphList(); };
  rules_.SetupWindow(settings_);
}

GraphOneSetDlg::~GraphOneSetDlg() {
  look_up_.stop();
  SetDialogOpen(this, 0);
}

void GraphOneSetDlg::LookUpTimerDue() {
  look_up_.stop();
  rules_.LookUpDesignator();
}

void GraphOneSetDlg::FillGraphList() {
  // The blocker keeps clear, addItem and setCurrentIndex from emitting currentIndexChanged, which
  // would pass passing indexes to SelectGraph.
  const QSignalBlocker block(graphs_);
  graphs_->clear();
  for (const std::string& name : rules_.GraphList()) graphs_->addItem(QString::fromStdString(name));
  graphs_->setCurrentIndex(rules_.SelectedGraph());
}

void GraphOneSetDlg::accept() {
  look_up_.stop();
  // The rules check a copy, so settings_ keeps the values read when the dialog opened.
  GraphBoxSettings settings = settings_;
  if (!rules_.CmOk(settings)) return;
  ApplyGraphBoxSettings(box_, settings);
  QDialog::accept();
}

}  // namespace zb
