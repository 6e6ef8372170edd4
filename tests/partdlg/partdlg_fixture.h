/*
 * Builds a CircuitModel on a recording host so part-dialog tests can add parts that already carry
 * the parameter records a new part is given. PartDlgHost counts full repaints and keeps each
 * invalidated sheet rectangle. PartDlgTest creates the model in SetUp and requires it to be
 * complete. AddPart stores a part at PartCount and fills the parameter-table row for its family.
 * Params later finds that row through the part's designator number, so the two must agree.
 */
#pragma once
// A circuit whose parts carry the records a new part gets, for the
// constant dialogs' rules and windows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "model/param_tables.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"
#include "support/fake_controls.h"

namespace zb::test {

class PartDlgHost : public ModelHost {
 public:
  // Returns the address of a private int, which gives a non-null owner that stays fixed for the
  // host's life without needing a real window.
  const void* OwnerWindow() const override { return &owner_; }
  // The flag argument is ignored; only the number of full invalidations is kept.
  void InvalidateAll(bool) override { ++repaints; }
  void InvalidateSheetRect(int left, int top, int right, int bottom, bool) override {
    // Rectangles are kept in call order as {left, top, right, bottom}.
    rects.push_back({left, top, right, bottom});
  }

  int repaints = 0;
  std::vector<std::array<int, 4>> rects;

 private:
  int owner_ = 0;
};

class PartDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the model is built, so construction runs with no allocation failures left set
    // from before.
    platform::ClearGlobalAllocFailures();
    model_ = std::make_unique<CircuitModel>(host_);
    // A fatal failure in SetUp stops gtest from running the test body, so tests never see a
    // half-built model.
    ASSERT_TRUE(model_->IsComplete());
  }

  // A new part of `kind` numbered `number`, its record as placement leaves
  // it (when the number indexes the tables).
  int AddPart(PartKind kind, int number = 1, std::string_view value = {}) {
    PartRecord part;
    part.kind = kind;
    part.SetDesignatorNumber(number);
    part.nets.fill(-2);
    // An empty `value` falls back to the kind's default value text.
    SetRecordText(part.value_text, value.empty() ? DefaultValueText(kind) : value);
    // Only the two op-amp kinds get the tab and "11" after the braces; every other kind gets the
    // bare braces.
    SetRecordText(part.label_text, kind == kKindOpAmp || kind == kKindOpAmpSupply
                                       ? std::string_view("{---}\t11")
                                       : std::string_view("{---}"));
    if (kind == kKindVariableResistor) part.variant = 5;
    // The caller must keep PartCount below the size of Parts; the part is written at the current
    // count.
    model_->Parts[model_->PartCount] = part;
    // Table row is number minus one, so designator 1 uses row 0 and 700 uses row 699.
    const std::size_t r = static_cast<std::size_t>(number - 1);
    // A number outside 1..700 still adds the part but leaves every parameter table untouched.
    if (number >= 1 && number <= 700) {
      switch (ParamFamilyOf(kind)) {
        case ParamFamily::kOpAmp:
          model_->OpAmpParams[r] = NewOpAmpParams();
          break;
        case ParamFamily::kDiode:
          model_->DiodeParams[r] = NewDiodeParams(kind);
          break;
        case ParamFamily::kTransistor:
          model_->TransistorParams[r] = NewTransistorParams(kind);
          break;
        case ParamFamily::kJfet:
          model_->JfetParams[r] = NewJfetParams(kind);
          break;
        case ParamFamily::kMosfet:
          model_->MosfetParams[r] = NewMosfetParams(kind);
          break;
        case ParamFamily::kLogic:
          model_->LogicParams[r] = NewLogicParams();
          break;
        case ParamFamily::kTransformer:
          model_->TransformerParams[r] = NewTransformerParams(kind);
          break;
        // Families not listed here have no table, so nothing is written for them.
        default:
          break;
      }
    }
    // Returns the index just filled, then advances the count for the next part.
    return model_->PartCount++;
  }

  PartRecord& Part(int index) { return model_->Parts[index]; }
  std::string Value(int index) const {
    return std::string(RecordText(model_->Parts[index].value_text));
  }
  std::string Label(int index) const {
    return std::string(RecordText(model_->Parts[index].label_text));
  }
  template <class Record>
  Record& Params(int index) {
    // Valid only for the rows AddPart fills (numbers 1..700); the row follows the part's current
    // number, so renumbering a part moves which row this returns.
    return ParamTableOf<Record>(*model_)[model_->Parts[index].DesignatorNumber() - 1];
  }

  // Members are built in declaration order and destroyed in reverse, so the recorder and the host
  // outlive the model.
  platform::MessageBoxRecorder boxes_;
  PartDlgHost host_;
  std::unique_ptr<CircuitModel> model_;
  FakeControls controls_;
  int owner_ = 0;
};

}  // namespace zb::test
