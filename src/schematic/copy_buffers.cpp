/*
 * Checks copy blocks and moves them between the selection and the two copy-buffer files. A block's
 * header words and its whole body are validated before it is trusted. Reading caps a file's size
 * before allocating for it. Writing goes through an atomic file write, so a failed write leaves
 * the old file in place.
 */
#include "schematic/copy_buffers.h"

#include <fstream>
#include <string>
#include <system_error>

#include "common/byte_stream.h"
#include "model/limits.h"
#include "model/selection_block.h"
#include "platform/atomic_file.h"
#include "schematic/block_transfer.h"

namespace zb {

namespace {

bool IsAcceptedKindWord(std::int32_t word) {
  // These are the four kind words a block header may start with. Any other word rejects the block.
  return word == kFileKindCircuit || word == kFileKindOther || word == kFileKindGuide ||
         word == kFileKindMasked;
}

}  // namespace

bool IsCopyBlockHeader(std::span<const std::uint8_t> block) {
  ByteReader in(block);
  std::int32_t kind = 0;
  // Only the first word is looked at, so a span shorter than four bytes fails because the read
  // fails.
  return in.I32(kind) && IsAcceptedKindWord(kind);
}

bool CheckCopyBlock(std::span<const std::uint8_t> block, SelectionBlock* decoded) {
  ByteReader in(block);
  std::int32_t kind = 0, function_code = 0, magic = 0;
  // The second word, the function code, is read only to reach the magic word and is not tested.
  if (!in.I32(kind) || !in.I32(function_code) || !in.I32(magic)) return false;
  if (!IsAcceptedKindWord(kind) || magic != kSelectionBlockMagic) return false;
  SelectionBlock read;
  // The body is parsed again from the start of the block, using the same mode a pasted selection
  // uses.
  if (ReadSelectionBlock(block, kBlockModeSelection, true, read) != BlockError::kNone) return false;
  if (decoded) *decoded = std::move(read);
  return true;
}

std::filesystem::path CopyBufferPath(const std::filesystem::path& folder, int which) {
  // Any `which` other than kCopyBufferMoved names the deleted-set file. For example, 5 gives
  // "_zbobjd.cpb".
  return folder /
         std::string(which == kCopyBufferMoved ? kCopyBufferMovedFile : kCopyBufferDeletedFile);
}

bool WriteCopyBuffer(BlockTransfer& blocks, ModelHost& host, const std::filesystem::path& folder,
                     int which) {
  const std::vector<std::uint8_t> block =
      blocks.SerializeSelection(kBlockModeSelection, nullptr, true);
  // An empty block or an unset folder counts as not written, and no file is touched in that case.
  const bool written = !block.empty() && !folder.empty() &&
                       platform::WriteFileAtomically(CopyBufferPath(folder, which), block);
  // Only the deleted set's loss is reported to the user. A failed moved-set write returns false
  // silently.
  if (!written && which == kCopyBufferDeleted) {
    host.ShowMessage(kDeletedBufferText, kDeletedBufferCaption, platform::kMbIconExclamation);
  }
  return written;
}

std::optional<std::vector<std::uint8_t>> ReadCopyBuffer(const std::filesystem::path& folder,
                                                        int which) {
  if (folder.empty()) return std::nullopt;
  const std::filesystem::path path = CopyBufferPath(folder, which);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The error_code overloads report a missing or unreadable file through `error` instead of
  // throwing.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before the vector is allocated, so an oversized file is never read into
  // memory.
  if (error || size > kCopyBlockMaxBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

bool CanPasteCopyBuffer(const std::filesystem::path& folder, int which) {
  if (folder.empty()) return false;
  std::ifstream file(CopyBufferPath(folder, which), std::ios::binary);
  std::uint8_t word[4] = {};
  // Only the first four bytes are read. An enabled command can therefore still be refused by the
  // full check when it runs.
  if (!file || !file.read(reinterpret_cast<char*>(word), sizeof word)) return false;
  return IsCopyBlockHeader(word);
}

}  // namespace zb
