// Start-up to the first paint of the main window, against a trivial Qt
// window's. Each start runs in a fresh process, as the user meets it: the
// libraries and plugins it loads, the settings it reads, the start circuit.
// The bench starts itself as the child; the child reports the moment of its
// first paint through a pipe and ends there, without tearing down.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/app_runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChildFlag = "--first-paint-child=";
constexpr std::string_view kProgram = "program";
constexpr std::string_view kTrivialWindow = "window";
// A child that shows nothing by then is stuck.
constexpr int kChildTimeoutMs = 60'000;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// In the child: the first paint of a main window, once it has been painted,
// is reported and ends the process. A dialog (a message box of a first
// start) is answered at once, so that nothing waits for a user.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(int fd) : fd_(fd) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
      }
    } else if (event->type() == QEvent::Paint && !seen_ &&
               qobject_cast<QMainWindow*>(widget->window())) {
      seen_ = true;
      QTimer::singleShot(0, [fd = fd_] {
        const std::int64_t at = NowNs();
        const bool sent = write(fd, &at, sizeof at) == static_cast<ssize_t>(sizeof at);
        std::_Exit(sent ? 0 : 1);
      });
    }
    return false;
  }

 private:
  int fd_;
  bool seen_ = false;
};

int RunChild(std::string_view kind, int fd, int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  FirstPaintWatch watch(fd);
  application.installEventFilter(&watch);
  QTimer::singleShot(kChildTimeoutMs, [] { std::_Exit(2); });
  if (kind == kProgram) return zb::RunZolvemberanth(application, argc, argv);
  QMainWindow window;
  window.resize(640, 480);
  window.show();
  return application.exec();
}

struct StartTimes {
  std::int64_t wall_ns = -1;  // from the start to the first paint; -1: failed
  double cpu_s = 0;           // the child's processor time, user and system
};

// A child of `kind` from its start to its first paint.
StartTimes TimeToFirstPaint(std::string_view kind, const fs::path& home) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string flag =
      std::string(kChildFlag) + std::string(kind) + ":" + std::to_string(pipe_fds[1]);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    if (v.starts_with("HOME=") || v.starts_with("XDG_DATA_HOME=") ||
        v.starts_with("XDG_CONFIG_HOME=")) {
      continue;
    }
    env_text.emplace_back(v);
  }
  // A fresh home: the child's settings and user files are the bench's own.
  env_text.push_back("HOME=" + home.string());
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    env_text.push_back("QT_QPA_PLATFORM=offscreen");
  }
  std::vector<char*> env;
  for (std::string& v : env_text) env.push_back(v.data());
  env.push_back(nullptr);
  std::string arg0 = self;
  std::string arg1 = flag;
  char* child_argv[] = {arg0.data(), arg1.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  pid_t pid = 0;
  const std::int64_t start = NowNs();
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, child_argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  std::int64_t painted = -1;
  const bool read_ok = spawned == 0 && read(pipe_fds[0], &painted, sizeof painted) ==
                                           static_cast<ssize_t>(sizeof painted);
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  if (spawned == 0) wait4(pid, &status, 0, &usage);
  if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return {painted - start, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

fs::path g_home;

// The home folder of the program's starts: made once, and started once
// untimed, so that every timed start is a second start (the first copies the
// user's files).
const fs::path& ProgramHome() {
  if (g_home.empty()) {
    g_home = fs::temp_directory_path() / ("zb_startup_bench_" + std::to_string(getpid()));
    fs::remove_all(g_home);
    fs::create_directories(g_home);
    TimeToFirstPaint(kProgram, g_home);
  }
  return g_home;
}

// Wall time as the benchmark's time; the child's processor time, which a
// busy machine sways less, as a counter.
void Run(benchmark::State& state, std::string_view kind) {
  const fs::path& home = ProgramHome();
  double cpu = 0;
  for (auto _ : state) {
    const StartTimes t = TimeToFirstPaint(kind, home);
    if (t.wall_ns < 0) {
      state.SkipWithError("the child did not paint");
      break;
    }
    cpu += t.cpu_s;
    state.SetIterationTime(static_cast<double>(t.wall_ns) * 1e-9);
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_TrivialWindowFirstPaint(benchmark::State& state) { Run(state, kTrivialWindow); }
void BM_ProgramFirstPaint(benchmark::State& state) { Run(state, kProgram); }

// Both in turns within one run, so that the ratio is not the machine's load
// at two moments.
void BM_ProgramOverTrivialWindow(benchmark::State& state) {
  const fs::path& home = ProgramHome();
  double program = 0, window = 0, program_cpu = 0, window_cpu = 0;
  for (auto _ : state) {
    const StartTimes w = TimeToFirstPaint(kTrivialWindow, home);
    const StartTimes p = TimeToFirstPaint(kProgram, home);
    if (w.wall_ns < 0 || p.wall_ns < 0) {
      state.SkipWithError("a child did not paint");
      break;
    }
    window += static_cast<double>(w.wall_ns);
    program += static_cast<double>(p.wall_ns);
    window_cpu += w.cpu_s;
    program_cpu += p.cpu_s;
    state.SetIterationTime(static_cast<double>(p.wall_ns) * 1e-9);
  }
  if (window > 0) state.counters["ratio"] = program / window;
  if (window_cpu > 0) state.counters["cpu_ratio"] = program_cpu / window_cpu;
}

BENCHMARK(BM_TrivialWindowFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ProgramFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProgramOverTrivialWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]).starts_with(kChildFlag)) {
    const std::string_view rest = std::string_view(argv[1]).substr(kChildFlag.size());
    const std::size_t colon = rest.find(':');
    const int fd = std::atoi(std::string(rest.substr(colon + 1)).c_str());
    int child_argc = 1;
    return RunChild(rest.substr(0, colon), fd, child_argc, argv);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_home.empty()) {
    std::error_code ec;
    fs::remove_all(g_home, ec);
  }
  return 0;
}
