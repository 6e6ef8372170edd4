#pragma once
// The icon of the instrument windows (oscilloscope and analyser), read once
// from data/icons/instrument.png beside the program; its background colour
// 254, 254, 254 shows through.
#include <QIcon>

namespace zb {

const QIcon& InstrumentIcon();

}  // namespace zb
