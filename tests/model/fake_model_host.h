#pragma once
// A model host for tests: records what the model asks of its window.
#include <string>
#include <vector>

#include "model/model_host.h"

namespace zb::test {

class FakeModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return &owner_; }
  void SetStatusText(std::string_view text) override { status_texts.emplace_back(text); }
  void InvalidateAll(bool /*erase*/) override { ++invalidate_all_count; }

  std::vector<std::string> status_texts;
  int invalidate_all_count = 0;

 private:
  int owner_ = 0;
};

}  // namespace zb::test
