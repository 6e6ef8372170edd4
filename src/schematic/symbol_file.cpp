#include "schematic/symbol_file.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/text_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace zb {

namespace {

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

bool ReadPoints(SymbolTextReader& in, std::vector<SymbolPoint>& out, std::size_t count) {
  out.resize(count);
  auto in_range = [](std::int32_t v) {
    return v >= -kMaxSymbolCoordinate && v <= kMaxSymbolCoordinate;
  };
  for (auto& p : out) {
    if (!in.ReadInt(p.x) || !in.ReadInt(p.y) || !in_range(p.x) || !in_range(p.y)) return false;
  }
  return true;
}

// The section is unusable: it is dropped and reading ends.
bool Broken(SymbolTextReader& in, SymbolRecord& rec) {
  rec.Clear();
  in.set_malformed();
  return false;
}

}  // namespace

bool SymbolTextReader::ReadLine(std::string_view& line) {
  if (AtEnd()) return false;
  const std::size_t end = text_.find('\n', pos_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 1;
  line = TrimLineEnd(text_.substr(pos_, stop - pos_));
  pos_ = stop;
  return true;
}

void SymbolTextReader::SkipLine() {
  std::string_view ignored;
  ReadLine(ignored);
}

bool SymbolTextReader::ReadInt(std::int32_t& value) {
  while (!AtEnd() && IsCSpace(text_[pos_])) ++pos_;
  if (AtEnd()) return false;
  // A number past int's range is a damaged file, not a saturated count.
  const IntScan scan = ScanInt(text_.substr(pos_));
  if (scan.used == 0 || scan.saturated) return false;
  value = scan.value;
  pos_ += scan.used;
  return true;
}

bool ReadSymbolSection(SymbolTextReader& in, SymbolRecord& rec) {
  rec.Clear();
  // 1. The section marker.
  std::string_view line;
  for (;;) {
    if (!in.ReadLine(line)) return false;
    if (line.find("<<") != std::string_view::npos) break;
  }
  if (line == "<< END >>") return false;

  // 2. Stroke counts; every count is checked before the points are read, so
  // a count can never make a later reader step past its arrays.
  std::int32_t n = 0;
  if (!in.ReadInt(n) || n < 0 || n > kMaxSymbolStrokeEntries) return Broken(in, rec);
  rec.stroke_counts.resize(static_cast<std::size_t>(n));
  std::int64_t sum = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t c = 0;
    if (!in.ReadInt(c) || c < 0 || c > kMaxStrokePoints) return Broken(in, rec);
    rec.stroke_counts[static_cast<std::size_t>(i)] = c;
    sum += c;
  }
  // A 0 announces a polygon: a count of at least one point must follow.
  for (std::size_t i = 0; i < rec.stroke_counts.size(); ++i) {
    if (rec.stroke_counts[i] != 0) continue;
    if (i + 1 >= rec.stroke_counts.size() || rec.stroke_counts[i + 1] == 0) {
      return Broken(in, rec);
    }
    ++i;
  }
  if (sum > kMaxSymbolPointsPerVariant) return Broken(in, rec);
  rec.points_per_variant = static_cast<std::int32_t>(sum);
  in.SkipLine();

  // 3. Variants and their points.
  std::int32_t v = 0;
  if (!in.ReadInt(v) || v < 0 || v > kMaxSymbolVariants) return Broken(in, rec);
  if (!ReadPoints(in, rec.points, static_cast<std::size_t>(v) * static_cast<std::size_t>(sum))) {
    return Broken(in, rec);
  }
  rec.variant_count = v;
  in.SkipLine();

  // 4. The pin part begins at a line holding "<".
  for (;;) {
    if (!in.ReadLine(line)) return false;
    if (line.find('<') != std::string_view::npos) break;
  }

  // 5. Pin lists, one line per variant, until a count of 0, the next
  // section or the variant count.
  for (std::int32_t i = 0; i < v; ++i) {
    std::int32_t p = 0;
    if (!in.ReadInt(p)) {
      // The end of the file, or the next section after blank lines.
      if (in.AtEnd() || in.PeekChar() == '<') break;
      return Broken(in, rec);
    }
    if (p < 0 || p > kMaxSymbolPins) return Broken(in, rec);
    if (p == 0) {
      in.SkipLine();
      break;
    }
    std::vector<SymbolPoint> pins, inner;
    if (!ReadPoints(in, pins, static_cast<std::size_t>(p)) ||
        !ReadPoints(in, inner, static_cast<std::size_t>(p))) {
      return Broken(in, rec);
    }
    rec.pins.push_back(std::move(pins));
    rec.inner.push_back(std::move(inner));
    in.SkipLine();
    if (in.PeekChar() == '<') break;
  }
  return true;
}

void ReadSymbolText(SymbolStore& store, std::string_view text) {
  store.Clear();
  SymbolTextReader in(text);
  in.SkipLine();
  for (int i = 0; i < kSymbolSpecialCount; ++i) {
    if (!ReadSymbolSection(in, store.main[static_cast<std::size_t>(kSymbolJunction + i)])) break;
  }
  if (in.malformed()) return;
  in.SkipLine();
  for (int i = 0; i < kSymbolPartCount; ++i) {
    if (!ReadSymbolSection(in, store.main[static_cast<std::size_t>(i)])) break;
  }
  if (in.malformed()) return;
  for (auto& deco : store.decorations) {
    if (!ReadSymbolSection(in, deco) && in.malformed()) return;
  }
  ReadSymbolSection(in, store.link_mark);
}

std::string_view SymbolFileName(bool jis) { return jis ? "symbolJ.txt" : "symbol.txt"; }

bool ReadSymbolFile(SymbolStore& store, const std::filesystem::path& folder, bool jis,
                    const void* owner) {
  const std::string_view name = SymbolFileName(jis);
  const auto path = platform::ResolveInFolder(folder, name);
  std::string text;
  bool opened = false;
  if (path) {
    std::ifstream file(*path, std::ios::binary);
    if (file) {
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      opened = !file.bad();
    }
  }
  if (!opened) {
    std::string message = "ファイル名 ";
    message += name;
    message += "\nファイルの読み込みができません！";
    platform::MessageBox(owner, message, "ファイル読み込み エラー情報", platform::kMbOk);
    return false;
  }
  ReadSymbolText(store, text);
  return true;
}

}  // namespace zb
