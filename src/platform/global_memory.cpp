/*
 * Each handle points to a small GlobalBlock that owns a separately allocated byte buffer, so a
 * resize can move the bytes while the handle stays the same. Every allocation and reallocation
 * first checks a queue of failures set by the test hooks.
 */
#include "platform/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace zb::platform {

struct GlobalBlock {
  std::size_t size;
  unsigned char* data;
};

namespace {

std::vector<std::string>& PendingFailures() {
  static std::vector<std::string> failures;
  return failures;
}

// True when a queued failure matches `owner` (an empty queued name matches
// any owner); the matching entry is used up.
bool ShouldFail(std::string_view owner) {
  auto& failures = PendingFailures();
  for (auto it = failures.begin(); it != failures.end(); ++it) {
    // Entries are checked in queue order, and the first match is removed.
    if (it->empty() || *it == owner) {
      failures.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace

GlobalHandle GlobalAlloc(std::size_t bytes, std::string_view owner) {
  if (ShouldFail(owner)) return nullptr;
  auto* block = new (std::nothrow) GlobalBlock{bytes, nullptr};
  if (!block) return nullptr;
  // At least one byte is allocated so a zero-size request still gets a buffer, while GlobalSize
  // reports 0.
  block->data = static_cast<unsigned char*>(std::calloc(bytes ? bytes : 1, 1));
  if (!block->data) {
    delete block;
    return nullptr;
  }
  return block;
}

GlobalHandle GlobalReAlloc(GlobalHandle block, std::size_t bytes, std::string_view owner) {
  if (!block) return GlobalAlloc(bytes, owner);
  if (ShouldFail(owner)) return nullptr;
  // If realloc fails, the old buffer stays valid and the block is unchanged.
  auto* data = static_cast<unsigned char*>(std::realloc(block->data, bytes ? bytes : 1));
  if (!data) return nullptr;
  // Example: growing from 10 to 16 bytes zeroes bytes 10 to 15; shrinking clears nothing.
  if (bytes > block->size) std::memset(data + block->size, 0, bytes - block->size);
  block->data = data;
  block->size = bytes;
  return block;
}

void GlobalFree(GlobalHandle block) {
  if (!block) return;
  std::free(block->data);
  delete block;
}

void* GlobalLock(GlobalHandle block) { return block ? block->data : nullptr; }

std::size_t GlobalSize(GlobalHandle block) { return block ? block->size : 0; }

void FailNextGlobalAlloc(std::string_view owner) { PendingFailures().emplace_back(owner); }

void ClearGlobalAllocFailures() { PendingFailures().clear(); }

}  // namespace zb::platform
