/*
 * Re-numbers the nets around a set of changed points. Settler seeds every item the drawing joins
 * at those points, and through SeedNet every other item still carrying one of their nets, then
 * gathers the seeds breadth-first into groups the drawing joins together. Number gives each group
 * one net: the ground net if it holds a ground terminal, else the number most of its items carry
 * that no earlier group kept, else a new one. Numbers no group kept go back to AllocNet. A Settler
 * runs once.
 */
#include "model/net_settle.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/net_tracing.h"

namespace zb {

namespace {

// A closed switch is one item with two terminals: both carry its net.
NetItem Node(const NetItem& item) {
  // Both terminals of a closed switch map to pin 0, so every set and map keyed on NetItem treats
  // the switch as one node.
  return item.kind == NetItemKind::kSwitch ? NetItem{item.kind, item.index, 0} : item;
}

class Settler {
 public:
  explicit Settler(CircuitModel& m) : m_(m) {}

  void Run(std::span<const SheetPoint> points) {
    for (const SheetPoint p : points) {
      for (const auto& group : JoinedAt(p)) {
        for (const NetItem& item : group) Seed(Node(item));
      }
    }
    // Seeds grow while the groups are gathered: every item of a net met on
    // the way is grouped too.
    for (std::size_t k = 0; k < seeds_.size(); ++k) {
      if (!group_of_.count(seeds_[k])) Gather(seeds_[k]);
    }
    Number();
  }

 private:
  std::int32_t Net(const NetItem& node) const { return NetOfItem(m_, node); }
  bool IsGroundTerminal(const NetItem& node) const {
    return node.kind == NetItemKind::kPart && m_.Parts[node.index].kind == kKindGround;
  }

  void Seed(const NetItem& node) {
    // Each node is seeded once; a net number met for the first time pulls in every item carrying
    // it, so a net the edit split is grouped whole. Negative codes pull in nothing.
    if (!seeded_.insert(node).second) return;
    seeds_.push_back(node);
    const std::int32_t net = Net(node);
    if (net >= 0 && nets_.insert(net).second) SeedNet(net);
  }
  // Every item carrying `net`.
  void SeedNet(std::int32_t net) {
    for (int p = 0; p < m_.PartCount; ++p) {
      const PartRecord& part = m_.Parts[p];
      if (IsClosedSwitch(part)) {
        if (part.nets[0] == net) Seed({NetItemKind::kSwitch, p, 0});
        continue;
      }
      for (int k = 0; k < kPartTerminalSlots && part.nets[k] != kNetNoTerminal; ++k) {
        if (part.nets[k] == net) Seed({NetItemKind::kPart, p, k});
      }
    }
    for (int w = 0; w < m_.WireCount; ++w) {
      if (m_.Wires[w].net == net) Seed({NetItemKind::kWire, w, 0});
    }
  }

  // The points where a node meets others.
  std::vector<SheetPoint> PointsOf(const NetItem& node) const {
    if (node.kind == NetItemKind::kWire) {
      const WireRecord& w = m_.Wires[node.index];
      return {{w.x1, w.y1}, {w.x2, w.y2}};
    }
    TerminalList t;
    const int n = PartTerminalPoints(m_, m_.Parts[node.index], t);
    // A switch node stands for all its terminal points; a part pin past the symbol's terminal
    // count has no point.
    if (node.kind == NetItemKind::kSwitch) return {t.points.begin(), t.points.begin() + n};
    if (node.pin < n) return {t.points[node.pin]};
    return {};
  }

  // What the drawing joins at a point, worked out once however many items
  // of a group meet there.
  const std::vector<std::vector<NetItem>>& JoinedAt(SheetPoint p) {
    const auto key = std::make_pair(p.x, p.y);
    // Results are cached by coordinates. std::map keeps references valid across later inserts, so
    // a returned group list stays usable while other points are added. A point where
    // CollectPointLinks fails caches no groups.
    auto at = joined_.find(key);
    if (at != joined_.end()) return at->second;
    PointLinks links;
    std::vector<std::vector<NetItem>> groups;
    if (CollectPointLinks(m_, links, p.x, p.y, false)) groups = JoinedAtPoint(m_, links, p);
    return joined_.emplace(key, std::move(groups)).first->second;
  }

  // The group of items the drawing joins to `start`.
  void Gather(const NetItem& start) {
    const int id = static_cast<int>(groups_.size());
    groups_.emplace_back();
    std::deque<NetItem> queue{start};
    // A node is given its group when queued, not when taken out, so none is queued twice.
    group_of_[start] = id;
    while (!queue.empty()) {
      const NetItem node = queue.front();
      queue.pop_front();
      groups_[id].push_back(node);
      for (const SheetPoint p : PointsOf(node)) {
        for (const auto& group : JoinedAt(p)) {
          // Only the joined groups at p that contain this node spread the search; items meeting
          // there in another group stay apart.
          const bool holds = std::any_of(group.begin(), group.end(),
                                         [&](const NetItem& i) { return Node(i) == node; });
          if (!holds) continue;
          for (const NetItem& item : group) {
            const NetItem other = Node(item);
            if (group_of_.count(other)) continue;
            group_of_[other] = id;
            Seed(other);
            queue.push_back(other);
          }
        }
      }
    }
  }

  void Number() {
    std::set<std::int32_t> taken;
    for (const std::vector<NetItem>& group : groups_) {
      std::int32_t target = kNetNotTraced;
      if (std::any_of(group.begin(), group.end(),
                      [&](const NetItem& n) { return IsGroundTerminal(n); })) {
        target = kNetGround;
      } else {
        // The number most of the group carries, the first seen of equals.
        std::vector<std::pair<std::int32_t, int>> counts;
        for (const NetItem& node : group) {
          const std::int32_t net = Net(node);
          // Codes at or below kNetGround and numbers an earlier group kept are not counted, so no
          // two groups end with one number. For example, items carrying 7, 7, 9 and untraced give
          // 7; if 7 was already taken, they give 9.
          if (net <= kNetGround || taken.count(net)) continue;
          auto at = std::find_if(counts.begin(), counts.end(),
                                 [net](const auto& c) { return c.first == net; });
          if (at == counts.end()) {
            counts.emplace_back(net, 1);
          } else {
            ++at->second;
          }
        }
        // max_element returns the first largest, so on a tie the number seen first wins.
        const auto best =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        target = best != counts.end() ? best->first : AllocNet(m_, 0, kNewNetRequest);
        taken.insert(target);
      }
      for (const NetItem& node : group) {
        if (Net(node) != target) WriteItemNet(m_, node, target);
      }
    }
    // Numbers no item carries any more go back to the allocator.
    for (const std::int32_t net : nets_) {
      if (net > kNetGround && !taken.count(net)) AllocNet(m_, 0, net);
    }
  }

  CircuitModel& m_;
  std::vector<NetItem> seeds_;
  std::set<NetItem> seeded_;
  std::set<std::int32_t> nets_;
  std::vector<std::vector<NetItem>> groups_;
  std::map<NetItem, int> group_of_;
  std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::vector<NetItem>>> joined_;
};

}  // namespace

void SettleNetsAt(CircuitModel& model, std::span<const SheetPoint> points) {
  Settler(model).Run(points);
}

}  // namespace zb
