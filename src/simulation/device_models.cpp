/*
 * Fills a dispatch with the stamp routines of the device elements through the three-argument
 * Register. That overload sets only a row's stamp, so each row it creates here has no set-up,
 * unknown count, traits or kept spans.
 */
#include "simulation/device_models.h"

#include "simulation/bjt_model.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/element_dispatch.h"
#include "simulation/fet_model.h"
#include "simulation/flip_flops.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/opamp_model.h"
#include "simulation/transformer_model.h"

namespace zb {

void RegisterDeviceRoutines(ElementDispatch& dispatch) {
  dispatch.Register('a', 0, &StampOpAmp);
  dispatch.Register('b', 0, &StampOpAmp);
  dispatch.Register('d', 0, &StampDiode);
  dispatch.Register('f', 0, &StampFet);
  dispatch.Register('q', 0, &StampBjt);
  dispatch.Register('t', 0, &StampTransformer);
  dispatch.Register('m', 'a', &StampAndGate);
  dispatch.Register('m', 'o', &StampOrGate);
  dispatch.Register('m', 'n', &StampNotGate);
  dispatch.Register('m', 'x', &StampXorGate);
  dispatch.Register('m', 't', &StampFlipFlop);
  // These eight sub-letters of 'm' share one math routine. 'f' is not among them, so the filter
  // gets its own row just below.
  for (char sub : {'b', 'd', 'i', 'l', 'm', 'p', 's', 'v'}) {
    dispatch.Register('m', sub, &StampMathPart);
  }
  dispatch.Register('m', 'f', &StampDigitalFilter);
}

// Passive rows go in first, then the devices. None of their letters overlap, so neither call
// overwrites a row of the other.
void RegisterAllElementRoutines(ElementDispatch& dispatch) {
  RegisterPassiveRoutines(dispatch);
  RegisterDeviceRoutines(dispatch);
}

}  // namespace zb
