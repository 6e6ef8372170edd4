#pragma once
// Movable global memory blocks with a size, as the program's large tables and
// the save block use them, and a test hook that makes allocations fail.
#include <cstddef>
#include <string_view>

namespace zb::platform {

struct GlobalBlock;
using GlobalHandle = GlobalBlock*;

// A zero-filled block of `bytes`, or null on failure. `owner` names the
// allocation site ("CC-10", "FS-10"...) for the failure hook.
GlobalHandle GlobalAlloc(std::size_t bytes, std::string_view owner = {});
// Resizes keeping the contents (new bytes zero-filled); null on failure, and
// then `block` is still valid and unchanged.
GlobalHandle GlobalReAlloc(GlobalHandle block, std::size_t bytes, std::string_view owner = {});
void GlobalFree(GlobalHandle block);   // null is allowed
void* GlobalLock(GlobalHandle block);  // the block's bytes; null for null
std::size_t GlobalSize(GlobalHandle block);

// Test hooks. The next allocation (or reallocation) named `owner` fails; with
// an empty owner the next one of any name fails. Counted: calling twice fails
// two allocations.
void FailNextGlobalAlloc(std::string_view owner = {});
void ClearGlobalAllocFailures();

}  // namespace zb::platform
