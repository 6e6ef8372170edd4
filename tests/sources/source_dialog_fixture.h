/*
 * Sets up a circuit model whose host hands out the fixture's own generator lines and sound-file
 * window, adds a generator and a DC supply, and points a dialog context at the same lines, sound,
 * signal folder and temporary folder. SetUp wires the host before building the model, then adds
 * parts; AddPart and Value place parts and read their value text by index.
 */
#pragma once
// A circuit with one signal generator and one DC supply, the application's
// generator lines and a real sound-file window, for the dialogs' rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/circuit_model.h"
#include "model/generator_lines.h"
#include "model/record_text.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"
#include "sound_fixture.h"
#include "sources/sound.h"
#include "sources/source_dialog_context.h"
#include "support/fake_controls.h"

namespace zb::test {

class SourceHost : public ModelHost {
 public:
  // The address of a private int gives each host a distinct, non-null owner handle.
  const void* OwnerWindow() const override { return &owner_; }
  GeneratorLines* SourceLines() override { return lines; }
  SignalFileSlots* SignalFiles() override { return sound; }

  GeneratorLines* lines = nullptr;
  TSound* sound = nullptr;

 private:
  int owner_ = 0;
};

class SourceDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ClearGlobalAllocFailures();
    host_.lines = &lines_;
    host_.sound = &sound_;
    // The host's pointers are set first because the model is built over the host.
    model_ = std::make_unique<CircuitModel>(host_);
    ASSERT_TRUE(model_->IsComplete());
    generator_ = AddPart(kKindGenerator, 1, "sin 0 0 1k 1 0 0 0");
    supply_ = AddPart(kKindDcSupply, 1, "10");
    context_.lines = &lines_;
    context_.sound = &sound_;
    context_.signal_folder = &signal_folder_;
    context_.document_folder = dir_.path();
  }

  int AddPart(PartKind kind, int number, std::string_view value) {
    PartRecord part;
    part.kind = kind;
    part.SetDesignatorNumber(number);
    part.nets.fill(-2);
    SetRecordText(part.value_text, value);
    model_->Parts[model_->PartCount] = part;
    // The index returned is the count before the increment, so the generator is part 0 and the
    // supply part 1.
    return model_->PartCount++;
  }
  std::string Value(int part) const {
    return std::string(RecordText(model_->Parts[part].value_text));
  }

  TempFolder dir_;
  platform::MessageBoxRecorder boxes_;
  GeneratorLines lines_;
  // dir_ is declared earlier, so its folder already exists when the sound window is built.
  TSound sound_{dir_.path()};
  SourceHost host_;
  std::unique_ptr<CircuitModel> model_;
  std::filesystem::path signal_folder_ = "WaveData";
  SourceDialogContext context_;
  FakeControls controls_;
  int generator_ = -1;
  int supply_ = -1;
};

}  // namespace zb::test
