#pragma once
// Control ids, timers and messages of the courseware's settings dialogs: the
// function-code switches, a graph box's part and pane, an answer box's
// width, question and place.
#include <cstddef>

namespace zb {

namespace set_func_code {
// Check boxes of bits 0-15, in bit order.
inline constexpr int kFirstBit = 5801;
inline constexpr int kBitCount = 16;
}  // namespace set_func_code

namespace graph_one_set {
inline constexpr int kDesignator = 5302;
inline constexpr int kUpDown = 5303;
inline constexpr int kGraphList = 5304;
inline constexpr int kX = 5306;
inline constexpr int kY = 5307;
inline constexpr int kPaneWidth = 5308;
inline constexpr int kPaneHeight = 5309;
// A typed designator is looked up a second after the last change.
inline constexpr int kLookUpTimer = 10;
inline constexpr int kLookUpDelayMs = 1000;
}  // namespace graph_one_set

namespace answer_set {
inline constexpr int kWidth = 5201;
inline constexpr int kQuestion = 5202;
inline constexpr int kX = 5203;
inline constexpr int kY = 5204;
// Bytes of a question name (the answer box's 30-byte buffer).
inline constexpr std::size_t kQuestionLimit = 29;
}  // namespace answer_set

}  // namespace zb
