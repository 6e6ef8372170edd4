#pragma once
// FileSave: the circuit-file writer of the companion library.
#include "companion/file_save_struct.h"
#include "platform/global_memory.h"

namespace zb {

// Writes the circuit-file image of `save` into `*block`, the caller's
// zero-filled block (normally 1,100,000 bytes). Returns the image's length,
// or 0 on failure (no block, the library's own block refused, the image too
// large). `*block` always names the block in use afterwards, which belongs
// to the caller. A non-zero `clear_modified` clears the untitled and modified
// flags, but only when the image was written.
int FileSave(const FileSaveStruct* save, platform::GlobalHandle* block, int clear_modified);

// The exported functions as the program binds them.
using FileSaveFunction = int (*)(const FileSaveStruct*, platform::GlobalHandle*, int);
using CalcNumberFunction = int (*)(int);

}  // namespace zb
