/*
 * Test doubles that record what a parameter table does to its field windows and to its model
 * dialog. FakeFields keeps one entry per field across four parallel vectors. Type stands for user
 * input by setting a field's text and its modified flag, which TakeModified reports and clears.
 * FakeDialog logs loads, computations, checks and change notices. It answers computations from
 * `results`, and its checks from `corrections` through the base CheckParameter.
 */
#pragma once
// Stand-ins for the windows of a parameter table's fields and for the
// part-model dialog the table belongs to.
#include <map>
#include <string>
#include <vector>

#include "partlib/model_dialog_port.h"
#include "partlib/param_sections.h"
#include "partlib/pram_mng.h"

namespace zb::test {

class FakeFields : public PramFieldHost {
 public:
  std::vector<IntRect> boxes;
  std::vector<bool> editable;
  std::vector<std::string> texts;
  std::vector<bool> modified;
  int focus = -1;

  void CreateField(int field, const IntRect& box, bool is_editable) override {
    // All four vectors grow together, so a field index made by CreateField is valid in each; the
    // accessors use at(), so a field never created throws std::out_of_range.
    if (field >= static_cast<int>(boxes.size())) {
      boxes.resize(field + 1);
      editable.resize(field + 1);
      texts.resize(field + 1);
      modified.resize(field + 1);
    }
    boxes[field] = box;
    editable[field] = is_editable;
  }
  std::string FieldText(int field) const override { return texts.at(field); }
  void SetFieldText(int field, std::string_view text) override { texts.at(field) = text; }
  // The flag is reported once: a second call with no Type in between returns false.
  bool TakeModified(int field) override {
    const bool m = modified.at(field);
    modified[field] = false;
    return m;
  }
  void FocusField(int field) override { focus = field; }

  // The user types into a field.
  void Type(int field, std::string_view text) {
    texts.at(field) = text;
    modified.at(field) = true;
  }
};

class FakeDialog : public ModelDialogPort {
 public:
  std::vector<double> params;
  std::string loaded;
  int loads = 0;
  std::vector<std::string> computed_rows;
  std::vector<std::vector<std::string>> conditions;
  std::map<std::string, double> results;  // row name -> result; missing: failure
  std::vector<std::pair<double, int>> checks;
  std::map<int, double> corrections;  // parameter -> the value the check stores instead
  std::vector<int> changed;
  int refreshes = 0;
  int closed = 0;

  std::string ExpandTestCell(std::string_view text) override {
    // One fixed text expands to a fixed value; any other text comes back unchanged.
    return text == "*2" ? std::string("7.5") : std::string(text);
  }
  std::string GetTestCircuitName() const override { return loaded; }
  void LoadTestCircuit(std::string_view name, const ParamSection&, int cell) override {
    loaded = name;
    ++loads;
    (void)cell;
  }
  bool ComputeParameter(double& result, std::span<const std::string> c,
                        std::string_view row_name) override {
    computed_rows.emplace_back(row_name);
    conditions.emplace_back(c.begin(), c.end());
    // A row name missing from `results` makes the computation fail and leaves `result` untouched.
    const auto it = results.find(std::string(row_name));
    if (it == results.end()) return false;
    result = it->second;
    return true;
  }
  // The span views `params` itself, so writes through it change the vector.
  std::span<double> GetEditParams() override { return params; }
  int CheckParameter(double value, int parameter) override {
    checks.emplace_back(value, parameter);
    const auto it = corrections.find(parameter);
    // The log keeps the value asked for, while the base check receives the correction when one is
    // set for that parameter.
    return ModelDialogPort::CheckParameter(it == corrections.end() ? value : it->second, parameter);
  }
  void ParameterChanged(int parameter) override { changed.push_back(parameter); }
  void RefreshAfterParamEdit() override { ++refreshes; }
  void ParamWindowClosed() override { ++closed; }
};

}  // namespace zb::test
