#pragma once
// The dissolve of a display button: a one-bit mask over its picture starts
// white and random steps clear it, tick by tick on timer 2 (100 ms), until
// its count is reached; the next tick clears it whole. The time and count
// are held to bounds, so one tick's work is bounded whatever a file says.
#include <cstdint>
#include <random>
#include <vector>

namespace zb {

inline constexpr int kDissolveTimerId = 2;
inline constexpr int kDissolveTickMs = 100;
inline constexpr double kMaxDissolveTime = 3600.0;
inline constexpr std::int32_t kMaxDissolveCount = 1000000;

// The steps of one tick: count / (10 time) rounded half up, at least one
// (so a long time still ends) and at most the count.
std::int32_t DissolveStepsPerTick(double time, std::int32_t count);

// The mask: rows of whole 32-bit words, as a one-bit picture keeps them;
// bit set = white.
class DissolveMask {
 public:
  DissolveMask() = default;
  DissolveMask(int width, int height);
  bool Empty() const { return bytes_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  void Fill(std::uint8_t value);
  // One step: a byte picked uniformly ANDed with a number from 0 to 254.
  void Step(std::mt19937& random);

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> bytes_;
};

class ButtonDissolve {
 public:
  enum class Timer { kKeep, kStart, kStop };

  explicit ButtonDissolve(std::uint32_t seed = std::random_device{}()) : random_(seed) {}
  void Seed(std::uint32_t seed) { random_.seed(seed); }
  // A picture of this size was read (0 x 0: none, so nothing shows).
  void SetPicture(int width, int height);
  void SetSettings(double time, std::int32_t count);
  bool HasMask() const { return !mask_.Empty(); }
  const DissolveMask& Mask() const { return mask_; }
  std::int32_t StepsDone() const { return done_; }
  bool IsDissolving() const { return started_; }
  // The first mouse move over the button: true when the dissolve starts now
  // (its first tick then runs at once).
  bool Start();
  // One tick of timer 2.
  Timer Tick();
  // Back to white and not started.
  void Reset();

 private:
  std::mt19937 random_;
  DissolveMask mask_;
  double time_ = 0.5;
  std::int32_t count_ = 30000;
  std::int32_t done_ = 0;
  bool started_ = false;
};

}  // namespace zb
