// The definition tables, parameter lists and libraries the program ships:
// every template parses within its limits and names what exists, every
// test circuit holds the element names its rows and graphs use, and every
// library model reproduces, in the engine, the datasheet figures it was
// fitted to.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "common/text_scan.h"
#include "fake_pram_host.h"
#include "partlib/parts_library.h"
#include "partlib/pram_mng.h"
#include "simulation/device_test_rig.h"
#include "simulation/netlist_parser.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// Definitions come from the "VeZid" folder under the data folder, the rest from the data folder
// itself; folders are set before anything is read, and a failed read is recorded while the test
// still runs.
class ShippedData : public ::testing::Test {
 protected:
  ShippedData() {
    PartsLibraryFolders f;
    f.definitions = fs::path(ZB_SOURCE_DATA_DIR) / "VeZid";
    f.shipped = ZB_SOURCE_DATA_DIR;
    lib_.SetFolders(f);
    EXPECT_TRUE(lib_.ReadDialogLayouts());
    EXPECT_TRUE(lib_.ReadParamTables());
    lib_.LoadPartsLibrary(kFunctionCodeLibrary);
  }
  // A missing section records a failure and returns a static empty section, so callers loop over
  // zero rows instead of indexing with -1; being static, the returned reference stays valid.
  const ParamSection& Section(std::string_view name) {
    const int s = lib_.Sections().FindSection(name);
    EXPECT_GE(s, 0) << name;
    static const ParamSection kNone;
    return s < 0 ? kNone : lib_.Sections().Section(s);
  }
  PartsLibrary lib_;
};

// What each family's dialog makes of layout rows 2, 3 and 4.
struct Category {
  // Name of the family's section among the dialog layouts.
  const char* key;
  std::vector<std::string> tables, param_windows, graph_lists;
  std::set<std::string> row_names;  // the computations the family knows
};

// The FET lists hold full names that the layout's "Fet" stems become once J or M and n or p are
// added.
const Category kCategories[] = {
    {"Diod",
     {"Diod", "Zd", "Led"},
     {"DiodPrm"},
     {"Diod_g", "Zd_g", "Led_g"},
     {"IR", "VF1", "VF2", "C1", "C2", "VR", "VZ", "RZ", "trr"}},
    {"Tr",
     {"Trn", "Trp"},
     {"TrPrm"},
     {"Tr_g"},
     {"Icbo", "Iebo", "hFE", "Vbe", "Vbe(sat)", "Vce(sat)", "Cob", "fT"}},
    {"Fet",
     {"JFetn", "JFetp", "MFetn", "MFetp"},
     {"JFetPrm", "MFetPrm"},
     {"JFet_g", "MFet_g"},
     {"Igss", "Vgs(off)", "Idss", "|Yfs|", "Vds(sat)", "Ciss", "Crss", "Rds(on)", "Coss"}},
    {"OpAmp", {"OpAmp"}, {"OpAmpPrm"}, {"OpAmp_g"}, {"VO", "IO", "IB", "AVO", "VOM", "SR", "GBW"}},
};

// Each family's layout must have exactly 21 rows, each non-empty, and every table, parameter
// window and graph list the family uses must exist among the parameter sections.
TEST_F(ShippedData, LayoutsNameTheSectionsTheFamiliesDerive) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.key);
    const int s = lib_.Layouts().FindSection(c.key);
    ASSERT_GE(s, 0);
    EXPECT_EQ(lib_.Layouts().Section(s).rows.size(), 21u);
    for (int row = 0; row <= 20; ++row) {
      // Every row the frame places is listed (an unlisted row reads as
      // state -1, which removes its control).
      EXPECT_FALSE(lib_.Layouts().Row(s, row).text.empty()) << row;
    }
    for (const auto* list : {&c.tables, &c.param_windows, &c.graph_lists}) {
      for (const std::string& name : *list) EXPECT_GE(lib_.Sections().FindSection(name), 0) << name;
    }
  }
  // The FET dialog puts J or M in front (and n or p behind for its table).
  const int fet = lib_.Layouts().FindSection("Fet");
  // Layout rows hold only the stems; the existence checks above use the full names.
  EXPECT_EQ(lib_.Layouts().Row(fet, 2).text, "Fet");
  EXPECT_EQ(lib_.Layouts().Row(fet, 3).text, "FetPrm");
  EXPECT_EQ(lib_.Layouts().Row(fet, 4).text, "Fet_g");
}

// Element names a test circuit must hold for the rows and graphs of a family.
const std::map<std::string, std::vector<std::string>> kCircuitNames = {
    {"DiodTst", {"ev2", "rr3a", "cc2a", "ev1", "rr1", "rr2"}},
    {"TrTst", {"ev1", "ev2", "rr1b", "rr2c", "rr3e", "cc2e", "cc3c", "rr4l"}},
    {"JFetTst", {"ev1", "ev2", "rr1d", "rr2s", "dd1d", "dd2s", "cc1a", "cc2a"}},
    {"MFetTst",
     {"ev1", "ev2", "rr1d", "rr2s", "rr3g", "dd3d", "dd4s", "rr4bd", "rr5bs", "cc2a", "cc4a",
      "cc5a"}},
    {"OpAmpTst", {"dd1m", "dd2p", "rr5i", "rr6o", "rr1", "rr2", "rr3", "rr4", "ev1", "ev3", "ev4"}},
};

// Every row's first cell must parse as a netlist element of at most 79 characters, with `highest`
// carried from row to row; an ASSERT here returns from the whole test, so one broken circuit stops
// the rest being checked.
TEST_F(ShippedData, TestCircuitsAreNetlistsWithTheFixedNames) {
  for (const auto& [name, wanted] : kCircuitNames) {
    SCOPED_TRACE(name);
    const ParamSection& s = Section(name);
    ASSERT_GT(s.RowCount(), 0);
    std::vector<ElementRecord> elements;
    int highest = 0;
    for (int r = 0; r < s.RowCount(); ++r) {
      ElementRecord e;
      ASSERT_TRUE(ReadElementLine(s.Cell(r, 0), e, highest)) << s.Cell(r, 0);
      EXPECT_LE(s.Cell(r, 0).size(), 79u);
      elements.push_back(e);
    }
    for (const std::string& n : wanted) {
      const auto hit = std::find_if(elements.begin(), elements.end(),
                                    [&](const ElementRecord& e) { return e.NameText() == n; });
      EXPECT_NE(hit, elements.end()) << n;
      // Element 0 is the device; a name that falls on it would rewire it.
      EXPECT_NE(hit, elements.begin()) << n;
    }
    if (name == "TrTst" || name == "OpAmpTst") {
      // The AC measurements drive node 1: it must be the input source's.
      const auto ev1 = std::find_if(elements.begin(), elements.end(),
                                    [](const ElementRecord& e) { return e.NameText() == "ev1"; });
      EXPECT_EQ(ev1->Nodes[0], 1);
    }
  }
  // The op-amp sizes its input stage by the element right behind it.
  EXPECT_EQ(Section("OpAmpTst").Cell(1, 0).substr(0, 5), "dd1m ");
}

// A dialog that computes every row it is asked for.
class EveryRow : public test::FakeDialog {
 public:
  // The base call keeps the fake's record of rows and conditions that the test reads; the result
  // is then forced to 1.0 and success returned, so every row counts as computed.
  bool ComputeParameter(double& result, std::span<const std::string> c,
                        std::string_view row) override {
    FakeDialog::ComputeParameter(result, c, row);
    result = 1.0;
    return true;
  }
};

// Each dialog table, placed at {5, 168}, must show text in every edit field under selectors 0 to
// 3, recompute all rows with exactly one request per row, name only computations the family knows,
// and end within 480 pixels of the origin's x.
TEST_F(ShippedData, DialogTablesComputeEveryRowTheFamilyKnows) {
  for (const Category& c : kCategories) {
    for (const std::string& table : c.tables) {
      SCOPED_TRACE(table);
      EveryRow dialog;
      test::FakeFields fields;
      const int s = lib_.Sections().FindSection(table);
      PramMng t(lib_.Sections(), s, {5, 168}, &dialog);
      t.CreateFields(fields);
      for (int selector = 0; selector < 4; ++selector) {
        t.SetSelector(selector);
        t.ShowValues();
        for (int f = 0; f < t.FieldCount(); ++f) {
          if (t.Field(f).editable) {
            EXPECT_FALSE(fields.texts[f].empty()) << f;
          }
        }
      }
      EXPECT_TRUE(t.RecomputeRow(-1));
      EXPECT_EQ(static_cast<int>(dialog.computed_rows.size()), t.RowCount());
      for (std::size_t r = 0; r < dialog.computed_rows.size(); ++r) {
        EXPECT_TRUE(c.row_names.count(dialog.computed_rows[r])) << dialog.computed_rows[r];
        // Every condition field holds a number.
        for (std::size_t k = 0; k + 2 < dialog.conditions[r].size(); ++k) {
          EXPECT_TRUE(ScanInt(dialog.conditions[r][k]).used > 0 ||
                      dialog.conditions[r][k].front() == '.')
              << dialog.computed_rows[r];
        }
      }
      EXPECT_LE(t.GetRect().right, 5 + 480);  // fits the dialog's width
    }
  }
}

// A family's parameter list must hold one row per double of its record, and the window one row and
// one field per row; with the list's defaults as the block, field f shows parameter f under its
// list name.
TEST_F(ShippedData, ParameterWindowsShowEveryDoubleByItsListName) {
  const struct {
    const char* window;
    ModelFamily family;
  } cases[] = {{"DiodPrm", ModelFamily::kDiode},
               {"TrPrm", ModelFamily::kTransistor},
               {"JFetPrm", ModelFamily::kJfet},
               {"MFetPrm", ModelFamily::kMosfet},
               {"OpAmpPrm", ModelFamily::kOpAmp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const auto rows = lib_.ParamLists().FamilyRows(c.family);
    ASSERT_EQ(static_cast<int>(rows.size()), FamilyFacts(c.family).doubles);
    test::FakeFields fields;
    PramMng t(lib_.Sections(), lib_.Sections().FindSection(c.window), {5, 5}, nullptr);
    t.CreateFields(fields);
    ASSERT_EQ(t.RowCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(t.FieldCount(), t.RowCount());
    std::vector<double> block;
    for (const PlbRow& r : rows) block.push_back(r.value);
    t.SetParamBlock(block);
    t.ShowValues();
    EXPECT_EQ(t.ParamBase(), 0);
    for (int f = 0; f < t.FieldCount(); ++f) {
      EXPECT_EQ(t.GetParamNumber(f), f);
      EXPECT_EQ(t.DisplayText(f, 0), rows[f].name);
      EXPECT_FALSE(fields.texts[f].empty());
      // The default lies within the limits: read back it stays itself.
      EXPECT_NEAR(t.GetFieldValue(f), rows[f].value, 1e-6 * std::fabs(rows[f].value));
    }
  }
}

// Each graph list holds one item and one row per graph; of each row, the first three cells hold
// five comma-separated entries and the fourth names a circuit in kCircuitNames.
TEST_F(ShippedData, GraphListsNameTheirCircuitsAndAxes) {
  const struct {
    const char* list;
    int graphs;
  } cases[] = {{"Diod_g", 3},  {"Zd_g", 3},    {"Led_g", 3},  {"Tr_g", 9},
               {"JFet_g", 10}, {"MFet_g", 10}, {"OpAmp_g", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const ParamSection& s = Section(c.list);
    EXPECT_EQ(s.ItemCount(), c.graphs);
    EXPECT_EQ(s.RowCount(), c.graphs);
    for (int g = 0; g < s.RowCount(); ++g) {
      for (int axis = 0; axis < 3; ++axis) {
        // A cell ending in a comma gets one added to its token count.
        EXPECT_EQ(SplitTokens(s.Cell(g, axis), ",").size() + (s.Cell(g, axis).back() == ','), 5u)
            << s.Cell(g, axis);
      }
      EXPECT_TRUE(kCircuitNames.count(s.Cell(g, 3))) << s.Cell(g, 3);
    }
  }
}

// The library is read again with every default set to NaN, so a model leaving any parameter to the
// list shows NaN and fails; the number of models, of distinct words among them and of models in
// the fixture's library must all match.
TEST_F(ShippedData, LibrariesHoldTheirModelsWithEveryParameter) {
  const struct {
    ModelFamily family;
    int models;
  } cases[] = {{ModelFamily::kDiode, 4},      {ModelFamily::kZener, 4}, {ModelFamily::kLed, 4},
               {ModelFamily::kTransistor, 6}, {ModelFamily::kJfet, 2},  {ModelFamily::kMosfet, 4},
               {ModelFamily::kOpAmp, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(FamilyFacts(c.family).prefix);
    // Defaults that no model may fall back on.
    std::vector<PlbRow> rows(lib_.ParamLists().FamilyRows(c.family).begin(),
                             lib_.ParamLists().FamilyRows(c.family).end());
    for (PlbRow& r : rows) r.value = std::nan("");
    ModelLibrary strict;
    ASSERT_TRUE(strict.ReadFile(lib_.LibraryFileToRead(c.family), c.family, rows));
    ASSERT_EQ(strict.Count(), c.models);
    std::set<int> words;
    for (int m = 0; m < strict.Count(); ++m) {
      for (double v : strict.Model(m).values) EXPECT_FALSE(std::isnan(v)) << strict.Model(m).name;
      words.insert(strict.Model(m).word);
    }
    // One model per built-in sub-type (colour, input type); transistors and
    // FETs both polarities.
    EXPECT_EQ(static_cast<int>(words.size()), c.models);
    EXPECT_EQ(lib_.Library(c.family).Count(), c.models);
  }
}

// --- The models in the engine ------------------------------------------------

using test::DeviceRig;

// Linear search by name; a miss records a failure and returns a value-initialised record so the
// caller carries on and fails its numeric checks.
template <class Record>
Record ModelNamed(const PartsLibrary& lib, ModelFamily family, std::string_view name) {
  const ModelLibrary& l = lib.Library(family);
  for (int m = 0; m < l.Count(); ++m) {
    if (l.Model(m).name == name) return l.ToRecord<Record>(m);
  }
  ADD_FAILURE() << "no model " << name;
  return {};
}

// Netlist lines carry resistances in ohms.
std::string R(double ohms) {
  // "%.9g" keeps nine significant digits and drops trailing zeros: 10e-3 gives "0.01", 1e-6 gives
  // "1e-06".
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", ohms);
  return text;
}

// The voltage across a diode model with its series resistance when `current`
// flows forward (or, with `reverse`, into its cathode).
double DiodeVoltage(const DiodeParamRecord& model, double current, bool reverse) {
  DeviceRig rig;
  rig.Model(1, model);
  const double rs = model[DiodeParam::RS];
  // V(1) spans rr1 and the diode together; a zero RS is replaced by 1e-6 ohm so rr1 always gets a
  // positive value, and for reverse dd1's two nodes are swapped.
  std::vector<std::string> lines{"ev1 1 0 1 " + R(current), "rr1 1 2 0 " + R(rs > 0 ? rs : 1e-6),
                                 reverse ? "dd1 0 2 0 1" : "dd1 2 0 0 1"};
  EXPECT_TRUE(rig.Build(lines));
  EXPECT_TRUE(rig.SolveDc());
  return rig.V(1);
}

// Each voltage must come within 0.02 V; reverse cases expect the Zener's breakdown, e.g. 5.1 V for
// ZD5V1S at 5 mA.
TEST_F(ShippedData, DiodeModelsMeetTheirForwardAndZenerFigures) {
  const struct {
    ModelFamily family;
    const char* model;
    double current, volts;
    bool reverse;
  } cases[] = {
      {ModelFamily::kDiode, "GP100", 10e-3, 0.73, false},
      {ModelFamily::kDiode, "GP100", 100e-3, 0.88, false},
      {ModelFamily::kDiode, "SW4N", 1e-3, 0.60, false},
      {ModelFamily::kDiode, "SW4N", 100e-3, 0.93, false},
      {ModelFamily::kDiode, "RECT1A", 1.0, 0.93, false},
      {ModelFamily::kDiode, "RECT10A", 10.0, 1.0, false},
      {ModelFamily::kZener, "ZD5V1S", 5e-3, 5.1, true},
      {ModelFamily::kZener, "ZD5V1S", 10e-3, 0.90, false},
      {ModelFamily::kZener, "ZD9V1", 5e-3, 9.1, true},
      {ModelFamily::kZener, "ZD12W1", 21e-3, 12.0, true},
      {ModelFamily::kZener, "ZD12W1", 200e-3, 1.0, false},
      {ModelFamily::kZener, "ZD24W5", 50e-3, 24.0, true},
      {ModelFamily::kLed, "LED-RED", 20e-3, 2.00, false},
      {ModelFamily::kLed, "LED-YELLOW", 10e-3, 1.96, false},
      {ModelFamily::kLed, "LED-GREEN", 20e-3, 2.15, false},
      {ModelFamily::kLed, "LED-BLUE", 20e-3, 3.15, false},
      {ModelFamily::kLed, "LED-BLUE", 1e-3, 2.65, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.current));
    const auto model = ModelNamed<DiodeParamRecord>(lib_, c.family, c.model);
    EXPECT_NEAR(DiodeVoltage(model, c.current, c.reverse), c.volts, 0.02);
  }
}

TEST_F(ShippedData, TransistorModelsMeetTheirGainAndBaseVoltage) {
  const struct {
    const char* model;
    double ic, vce, hfe, vbe;
  } cases[] = {
      {"NPN-GP", 10e-3, 1.0, 200, 0.70},   {"NPN-GP", 100e-3, 1.0, 100, -1},
      {"NPN-SW", 150e-3, 10.0, 150, 0.80}, {"NPN-SW", 500e-3, 10.0, 100, -1},
      {"NPN-1A", 150e-3, 2.0, 100, 0.75},  {"NPN-1A", 1.0, 2.0, 40, -1},
      {"NPN-10A", 3.0, 4.0, 50, 1.0},      {"PNP-GP", 10e-3, 1.0, 180, 0.72},
      {"PNP-GP", 100e-3, 1.0, 90, -1},     {"PNP-1A", 150e-3, 2.0, 100, 0.78},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.ic));
    const auto model = ModelNamed<TransistorParamRecord>(lib_, ModelFamily::kTransistor, c.model);
    // A negative model word flips every source value and measured quantity through s = -1.
    const double s = model.word < 0 ? -1.0 : 1.0;
    const double rb = model[TransistorParam::RB];
    const double re = model[TransistorParam::RE];
    // Starts from the base current the target gain would need.
    double ib = c.ic / c.hfe;
    double ic = 0.0;
    double vbe = 0.0;
    // The base current that makes the collector current, as a curve tracer.
    for (int pass = 0; pass < 8; ++pass) {
      DeviceRig rig;
      rig.Model(1, model);
      ASSERT_TRUE(
          rig.Build({"ev1 1 0 1 " + R(s * ib), "rr1 1 2 0 " + R(rb), "ev2 3 0 0 " + R(s * c.vce),
                     "rr2 3 4 0 0.001", "qn1 2 4 5 0 100", "rr3 5 0 0 " + R(re > 0 ? re : 1e-6)}));
      ASSERT_TRUE(rig.SolveDc());
      // Collector current is the drop across the 0.001 ohm rr2 times 1000; vbe is read at node 1,
      // ahead of RB, so drops in RB and RE are included.
      ic = s * (rig.V(3) - rig.V(4)) * 1000.0;
      vbe = s * rig.V(1);
      // Proportional correction: wanting 10 mA and measuring 8 mA scales ib by 1.25 for the next
      // pass; all eight passes run with no convergence test.
      ib *= c.ic / ic;
    }
    // Gain is the target current over the final base current, within 5%; cases with vbe -1 check
    // only the gain.
    EXPECT_NEAR(c.ic / ib, c.hfe, 0.05 * c.hfe);
    if (c.vbe > 0) {
      EXPECT_NEAR(vbe, c.vbe, 0.02);
    }
  }
}

TEST_F(ShippedData, FetModelsMeetTheirSaturationCurrentAndOnResistance) {
  // JFET drain current with a 10 V supply, read through the 0.001 ohm rr1, must come within 3% of
  // the listed figure.
  for (const auto& [name, idss] : {std::pair{"NJF-GP", 6e-3}, std::pair{"PJF-GP", 10e-3}}) {
    SCOPED_TRACE(name);
    const auto model = ModelNamed<JfetParamRecord>(lib_, ModelFamily::kJfet, name);
    const double s = model.word < 0 ? -1.0 : 1.0;
    DeviceRig rig;
    rig.Model(1, model);
    ASSERT_TRUE(rig.Build({"ev2 3 0 0 " + R(10 * s), "rr1 3 4 0 0.001", "fjn31 0 4 0 0 1"}));
    ASSERT_TRUE(rig.SolveDc());
    EXPECT_NEAR(s * (rig.V(3) - rig.V(4)) * 1000.0, idss, 0.03 * idss);
  }
  const struct {
    const char* model;
    double vgs, id, rdson;
  } cases[] = {{"NMOS-SS", 10.0, 0.5, 1.8},
               {"PMOS-SS", -5.0, -0.1, 6.0},
               {"NMOS-PWR", 10.0, 15.0, 0.04},
               {"PMOS-PWR", -10.0, -10.0, 0.12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const auto model = ModelNamed<MosfetParamRecord>(lib_, ModelFamily::kMosfet, c.model);
    DeviceRig rig;
    rig.Model(1, model);
    // ev1 sets the gate voltage and ev2 the drain current; on-resistance is the drain node voltage
    // over that current.
    ASSERT_TRUE(rig.Build({"ev1 1 0 0 " + R(c.vgs), "ev2 2 0 1 " + R(c.id), "fmn31 1 2 0 0 1"}));
    ASSERT_TRUE(rig.SolveDc());
    // Measured at a drain current, as datasheets do: the channel is not a
    // plain resistor there, so a few percent.
    EXPECT_NEAR(rig.V(2) / c.id, c.rdson, 0.1 * c.rdson);
  }
}

}  // namespace
}  // namespace zb
