#pragma once
// The step-time prompt of the testers: the one-value prompt dialog with its
// own caption and prompt, opened on the current step time.
#include <optional>
#include <string>

class QWidget;

namespace zb {

// The text typed (CP932), or none on Cancel.
std::optional<std::string> PromptStepTime(QWidget* parent, const std::string& current);

}  // namespace zb
