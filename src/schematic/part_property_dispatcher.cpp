#include "schematic/part_property_dispatcher.h"

#include <cmath>

#include "common/fet_param.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/function_code_word.h"
#include "model/record_text.h"
#include "model/selection_copy.h"
#include "schematic/schematic_dialog_ids.h"
#include "schematic/update_part_nets.h"

namespace zb {

namespace {

namespace dlg = part_dialog;

constexpr std::string_view kFilterTooLargeText =
    "このﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀの特性ﾃﾞｰﾀは4098点を超えているため、設定ﾀﾞｲｱﾛｸﾞを開けません。";
constexpr std::string_view kFilterCaption = "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀの設定";

bool IsLogicPart(PartKind kind) {
  return kind == kKindExOr || kind == kKindAnd || kind == kKindOr || kind == kKindNot ||
         kind == kKindFlipFlop;
}

// ceil(log10(f)) as an integer; 0 for a frequency that has no logarithm.
std::int32_t Decade(double frequency) {
  if (!(frequency > 0.0) || !std::isfinite(frequency)) return 0;
  return TruncatedIntOr(std::ceil(std::log10(frequency)), 0);
}

// The record can be handed to the designer: its arrays hold its points and
// those fit the design arrays.
bool FitsDesignArrays(const FilterCoefRecord& r) {
  const auto n = static_cast<std::size_t>(r.point_count);
  return r.point_count >= 0 && r.point_count <= kFilterDesignPoints && r.real.size() >= n &&
         r.imag.size() >= n;
}

}  // namespace

PartDialogChoice PartDialogOf(PartKind kind) {
  switch (kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply:
      return {dlg::kOpAmpSet, "OpAmp"};
    case kKindResistor:
    case kKindCapacitor:
    case kKindCoil:
      return {dlg::kValParam, {}};
    case kKindDiode:
      return {dlg::kDiodSet, "Diod"};
    case kKindNpn:
    case kKindPnp:
      return {dlg::kTrSet, "Tr"};
    case kKindExOr:
    case kKindAnd:
    case kKindOr:
    case kKindNot:
    case kKindFlipFlop:
      return {dlg::kLogicSet, {}};
    case kKindDcSupply:
      return {dlg::kPowerSply, {}};
    case kKindGenerator:
      return {dlg::kSigGen, {}};
    case kKindZener:
      return {dlg::kZdSet, "Diod"};
    case kKindLed:
      return {dlg::kLedSet, "Diod"};
    case kKindDigitalFilter:
      return {dlg::kMakeDf, {}};
    case kKindNJfet:
    case kKindPJfet:
      return {dlg::kJfetSet, "Fet"};
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate:
      return {dlg::kMosfetSet, "Fet"};
    case kKindVariableResistor:
      return {dlg::kVrSet, {}};
    case kKindTransformer:
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps:
      return {dlg::kTrans, {}};
    default:
      break;
  }
  // Grounds, switches, the virtual parts, delays and sample-and-holds have
  // nothing to set; the kinds no command places take the one-value dialog.
  if (kind == kKindGround || kind == kKindSwitch || (kind >= kKindAdder && kind <= kKindDelay)) {
    return {};
  }
  if (IsPartKind(kind)) return {dlg::kInputParameter, {}};
  return {};
}

bool PartPropertyDispatcher::EditPartProperties(int mode, int index, bool open) {
  if (index < 0) return open ? Done(false) : false;
  switch (mode) {
    case kEditPart:
      return EditPart(index, open);
    case kEditSheetObject:
      return EditSheetObject(index, open);
    default:
      // Junctions and wires have nothing to set.
      return open ? Done(false) : false;
  }
}

bool PartPropertyDispatcher::EditSheetObject(int index, bool open) {
  if (!host_.HasSheetObject(index)) return open ? Done(false) : false;
  if (!open) return true;
  model_.host().StopAutoScroll();
  if (host_.OpenSheetObjectSettings(index) == kDialogOk) {
    model_.Modified = 1;
    model_.host().InvalidateAll(true);
    model_.host().TakeUndoSnapshot();
  }
  return Done(true);
}

bool PartPropertyDispatcher::EditPart(int index, bool open) {
  if (index >= model_.PartCount) return open ? Done(false) : false;
  const PartRecord& part = model_.Parts[index];
  const PartKind kind = part.kind;
  const PartDialogChoice choice = PartDialogOf(kind);
  if (!open) return choice.dialog != 0;
  if (choice.dialog == 0) return Done(false);
  model_.host().StopAutoScroll();

  if (!choice.category.empty() && (host_.FunctionCodeWord() & kFunctionPartModels) != 0) {
    // Modeless: at most one per part, and it changes the circuit itself.
    if (!dialogs_->UpdatePartSetupDlg(kind, index)) {
      dialogs_->OpenPartSetupPro(index, choice.category);
    }
    return Done(true);
  }

  const PartRecord before = part;
  int result = kDialogCancel;
  if (choice.dialog == dlg::kMakeDf) {
    result = RunFilterDesigner(index);
  } else {
    const std::string_view prompt =
        choice.dialog == dlg::kValParam || choice.dialog == dlg::kInputParameter ? ValuePrompt(kind)
                                                                                 : "";
    result = dialogs_->RunPartDialog(choice.dialog, index, prompt);
  }
  if (result != kDialogOk) return Done(true);

  // The dialog may have touched the table; look the part up again.
  PartRecord& edited = model_.Parts[index];
  const int record = edited.DesignatorNumber() - 1;
  if ((kind == kKindNJfet || kind == kKindPJfet) && record >= 0 &&
      record < static_cast<int>(model_.JfetParams.size())) {
    const JfetParamRecord& r = model_.JfetParams[record];
    const double vto = r[JfetParam::VTO];
    SetRecordText(edited.value_text,
                  FormatSiValue(r[JfetParam::BETA] * vto * vto, kKindResistor, 4));
  } else if (kind >= kKindNMos && kind <= kKindPMosBackGate && record >= 0 &&
             record < static_cast<int>(model_.MosfetParams.size())) {
    const MosfetParamRecord& r = model_.MosfetParams[record];
    SetRecordText(edited.value_text,
                  FormatSiValue(ScaleFetParam(kind, r[MosfetParam::BETA], r[MosfetParam::VTO]),
                                kKindCoil, 4));
  } else if (IsLogicPart(kind)) {
    // The function or input count may have changed the terminals.
    UpdatePartNets(model_, index, before);
    if (edited.kind != before.kind || edited.variant != before.variant) {
      model_.host().InvalidateAll(true);
    }
  }
  ApplyOk(index);
  return Done(true);
}

int PartPropertyDispatcher::RunFilterDesigner(int index) {
  const int set = model_.Parts[index].DesignatorNumber() - 1;
  if (set < 0 || set >= static_cast<int>(model_.FilterCoefs.size())) return kDialogCancel;
  FilterCoefRecord& rec = model_.FilterCoefs[static_cast<std::size_t>(set)];
  if (!FitsDesignArrays(rec)) {
    model_.host().ShowMessage(kFilterTooLargeText, kFilterCaption,
                              platform::kMbOk | platform::kMbIconExclamation);
    return kDialogCancel;
  }
  FilterDesignWork work;
  work.record = rec;
  work.record.real.resize(static_cast<std::size_t>(rec.point_count));
  work.record.imag.resize(static_cast<std::size_t>(rec.point_count));
  work.record.coefficients.clear();
  work.start_decade = Decade(rec.low_frequency);
  work.end_decade = Decade(rec.high_frequency);
  // The next filter placed starts from the axis of the one opened last.
  model_.FilterDefaults.point_count = rec.point_count;
  model_.FilterDefaults.low_frequency = rec.low_frequency;
  model_.FilterDefaults.high_frequency = rec.high_frequency;

  const int result = dialogs_->RunFilterDesigner(work);
  if (result != kDialogOk) return result;
  const FilterCoefRecord& w = work.record;
  // A design that does not fit the arrays it came in is not taken.
  if (!FitsDesignArrays(w)) return kDialogCancel;
  const auto n = static_cast<std::size_t>(w.point_count);
  rec.point_count = w.point_count;
  rec.low_frequency = w.low_frequency;
  rec.high_frequency = w.high_frequency;
  rec.log_sweep = w.log_sweep;
  rec.real.assign(w.real.begin(), w.real.begin() + static_cast<std::ptrdiff_t>(n));
  rec.imag.assign(w.imag.begin(), w.imag.begin() + static_cast<std::ptrdiff_t>(n));
  rec.tap_count = w.tap_count;
  rec.sampling_frequency = w.sampling_frequency;
  rec.window = w.window;
  rec.design_mode = w.design_mode;
  // Every analysing window designs its coefficients anew.
  model_.AnalysisResetBits = -1;
  return result;
}

void PartPropertyDispatcher::ApplyOk(int index) {
  // A selected part is drawn from its copy: the copy shows the new value
  // and label, not the old one under the new.
  RefreshPartCopy(model_, index);
  // The build raises the generation only for a change it saw; the edit is
  // counted here, once.
  model_.CircuitChanged = 0;
  model_.host().BuildNetlist(1);
  model_.host().InvalidateAll(true);
  model_.Modified = 1;
  ++model_.NetlistGeneration;
  model_.host().NotifyGraphs(index);
}

bool PartPropertyDispatcher::Done(bool result) {
  host_.ReleaseCapture();
  return result;
}

}  // namespace zb
