/*
 * Maps a placed part's kind to the family whose library serves it. Both polarities of a
 * transistor, JFET or MOSFET share one family, and kinds outside the seven families get none.
 */
#include "partlib/model_family.h"

namespace zb {

std::optional<ModelFamily> FamilyOfKind(PartKind kind) {
  switch (kind) {
    case kKindDiode:
      return ModelFamily::kDiode;
    case kKindLed:
      return ModelFamily::kLed;
    case kKindZener:
      return ModelFamily::kZener;
    case kKindNpn:
    case kKindPnp:
      return ModelFamily::kTransistor;
    case kKindNJfet:
    case kKindPJfet:
      return ModelFamily::kJfet;
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate:
      return ModelFamily::kMosfet;
    case kKindOpAmp:
    case kKindOpAmpSupply:
      return ModelFamily::kOpAmp;
    default:
      return std::nullopt;
  }
}

}  // namespace zb
