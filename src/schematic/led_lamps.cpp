#include "schematic/led_lamps.h"

#include <algorithm>

#include "schematic/symbol_drawing.h"

namespace zb {

namespace {

constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>(r | (g << 8) | (b << 16));
}

}  // namespace

LedColor LedColorOf(std::string_view value_text) {
  if (value_text.empty()) return LedColor::kRed;
  switch (value_text[0]) {
    case 'Y':
    case 'y':
      return LedColor::kYellow;
    case 'G':
    case 'g':
      return LedColor::kGreen;
    case 'B':
    case 'b':
      return LedColor::kBlue;
    default:
      return LedColor::kRed;
  }
}

const LedLampColors& DefaultLedLampColors() {
  static const LedLampColors colors{
      {Rgb(255, 0, 0), Rgb(255, 230, 0), Rgb(0, 230, 0), Rgb(0, 96, 255)},
      {Rgb(96, 0, 0), Rgb(96, 88, 0), Rgb(0, 88, 0), Rgb(0, 24, 96)},
  };
  return colors;
}

ColorRef LampGrey(ColorRef color) {
  // The weights are double constants that add up to slightly less than 1,
  // so white gives 254.
  const long double y = static_cast<long double>(0.299) * (color & 0xFF) +
                        static_cast<long double>(0.587) * ((color >> 8) & 0xFF) +
                        static_cast<long double>(0.114) * ((color >> 16) & 0xFF);
  const auto v = static_cast<ColorRef>(static_cast<long long>(y) & 0xFF);
  return v | (v << 8) | (v << 16);
}

std::int32_t ApplyLedState(PartRecord& part, std::int32_t state, bool store) {
  if (store) part.variant = state;
  return part.variant;
}

bool IsPartSelected(const CircuitModel& model, int index) {
  if (!model.SelectionActive) return false;
  const int n =
      std::clamp(model.SelectedPartCount, 0, static_cast<int>(model.SelectedParts.size()));
  return std::find(model.SelectedParts.begin(), model.SelectedParts.begin() + n, index) !=
         model.SelectedParts.begin() + n;
}

bool PlanLedLamp(const SymbolStore& symbols, const PartRecord& part, std::int32_t state, int type,
                 bool in_selection, const LedLampSettings& settings, LedLampPlan& plan) {
  if (part.kind != kKindLed) return false;
  const bool selection_form = IsLedSelectionOutput(type);
  if (!selection_form && in_selection) return false;
  SymbolPoint corners[3];
  if (!LedLampTriangle(symbols, part, corners)) return false;
  for (int i = 0; i < 3; ++i) {
    plan.triangle[static_cast<std::size_t>(i)] = {ZoomCoord(corners[i].x, settings.zoom),
                                                  ZoomCoord(corners[i].y, settings.zoom)};
  }
  plan.outline_with_current_pen = false;
  if (selection_form) {
    plan.fill = settings.background;
    switch (settings.tool) {
      case kToolDelete:
        plan.outline = settings.delete_pen;
        break;
      case kToolMove:
        plan.outline = settings.move_pen;
        break;
      case kToolEdit:
        plan.outline = kSelectedLampOrange;
        break;
      default:
        plan.outline_with_current_pen = true;
        plan.outline = 0;
        break;
    }
    return true;
  }
  const LedLampColors& colors = settings.colors ? *settings.colors : DefaultLedLampColors();
  const auto c =
      static_cast<std::size_t>(LedColorOf({part.value_text.data(), part.value_text.size()}));
  ColorRef color = state != 0 ? colors.lit[c] : colors.dark[c];
  if ((type == kLedOutputPicture && settings.bitmap_grey) ||
      (type == kLedOutputPrint && settings.print_grey)) {
    color = LampGrey(color);
  }
  plan.fill = color;
  plan.outline = color;
  return true;
}

}  // namespace zb
