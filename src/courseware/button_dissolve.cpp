/*
 * Runs a display button's dissolve as a one-bit mask plus timer state. SetPicture builds a white
 * mask and SetSettings bounds the time and step count. Start, on the first mouse move, allows
 * ticks, and each Tick clears random bytes until the count of steps is done; the following tick
 * fills the mask with zeros and stops the timer. Reset makes the mask white and allows a new
 * start.
 */
#include "courseware/button_dissolve.h"

#include <algorithm>
#include <cmath>

namespace zb {

namespace {

double HeldTime(double time) {
  // NaN, infinity and negative values become 0, which disables the dissolve.
  if (!std::isfinite(time) || time < 0) return 0;
  return std::min(time, kMaxDissolveTime);
}

std::int32_t HeldCount(std::int32_t count) { return std::clamp(count, 0, kMaxDissolveCount); }

}  // namespace

std::int32_t DissolveStepsPerTick(double time, std::int32_t count) {
  const double t = HeldTime(time);
  const std::int32_t c = HeldCount(count);
  if (t == 0 || c == 0) return 0;
  // With time 0.5 and count 30000: 30000/5 = 6000 steps per tick, so five 100 ms ticks. Time 3600
  // with count 10 rounds to 0, which is raised to 1.
  const double n = std::floor(c / (10 * t) + 0.5);
  return static_cast<std::int32_t>(std::clamp(n, 1.0, static_cast<double>(c)));
}

DissolveMask::DissolveMask(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // Rows round up to whole 32-bit words: width 33 gives 8 bytes.
  stride_ = (width + 31) / 32 * 4;
  bytes_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0xFF);
}

void DissolveMask::Fill(std::uint8_t value) { std::fill(bytes_.begin(), bytes_.end(), value); }

void DissolveMask::Step(std::mt19937& random) {
  if (bytes_.empty()) return;
  std::uniform_int_distribution<std::size_t> byte(0, bytes_.size() - 1);
  std::uniform_int_distribution<int> value(0, 254);
  const std::size_t at = byte(random);
  // An AND can only clear bits, so the mask only darkens until it is filled again.
  bytes_[at] = static_cast<std::uint8_t>(bytes_[at] & value(random));
}

void ButtonDissolve::SetPicture(int width, int height) {
  mask_ = DissolveMask(width, height);
  done_ = 0;
  started_ = false;
}

void ButtonDissolve::SetSettings(double time, std::int32_t count) {
  time_ = HeldTime(time);
  count_ = HeldCount(count);
}

bool ButtonDissolve::Start() {
  if (started_ || mask_.Empty()) return false;
  started_ = true;
  done_ = 0;
  return true;
}

ButtonDissolve::Timer ButtonDissolve::Tick() {
  // The first tick, with nothing done yet, asks for the timer to start.
  const Timer timer = done_ == 0 ? Timer::kStart : Timer::kKeep;
  // A time of 0, or a count already reached, clears the whole mask and stops the timer.
  if (time_ != 0 && done_ < count_) {
    const std::int32_t n = DissolveStepsPerTick(time_, count_);
    for (std::int32_t i = 0; i < n; ++i) mask_.Step(random_);
    done_ += n;
    return timer;
  }
  mask_.Fill(0);
  done_ = 0;
  return Timer::kStop;
}

void ButtonDissolve::Reset() {
  started_ = false;
  done_ = 0;
  mask_.Fill(0xFF);
}

}  // namespace zb
