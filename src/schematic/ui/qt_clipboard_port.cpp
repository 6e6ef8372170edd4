/*
 * Moves selection blocks through the system clipboard under the program's own MIME type: Put
 * replaces the clipboard's contents with one block, Get copies that block back out, and Has only
 * checks that the format is present.
 */
#include "schematic/ui/qt_clipboard_port.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "schematic/copy_buffers.h"

namespace zb {

void QtClipboardPort::Put(std::span<const std::uint8_t> block) {
  auto* data = new QMimeData;
  data->setData(kSelectionBlockMimeType, QByteArray(reinterpret_cast<const char*>(block.data()),
                                                    static_cast<qsizetype>(block.size())));
  // The clipboard takes the data and with it everything that was there.
  QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::vector<std::uint8_t>> QtClipboardPort::Get() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kSelectionBlockMimeType)) return std::nullopt;
  const QByteArray bytes = data->data(kSelectionBlockMimeType);
  // A block larger than kCopyBlockMaxBytes reads as absent, so Has can be true while Get returns
  // nothing.
  if (static_cast<std::size_t>(bytes.size()) > kCopyBlockMaxBytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool QtClipboardPort::Has() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(kSelectionBlockMimeType);
}

// This empties the whole clipboard, not only the program's entry.
void QtClipboardPort::Clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace zb
