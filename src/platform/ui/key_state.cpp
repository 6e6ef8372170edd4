/*
 * Answers whether Caps Lock is on: from a function installed with SetCapsLockQuery when one is
 * set, otherwise from the X server through Qt's own X11 connection. A build without XCB support,
 * or a run without an X11 connection, screen or reply, gives an empty answer.
 */
#include "platform/ui/key_state.h"

#include <QGuiApplication>
#include <cstdlib>

#if ZB_HAVE_XCB && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace zb::platform {
namespace {

CapsLockQuery replacement = nullptr;

std::optional<bool> AskWindowingSystem() {
#if ZB_HAVE_XCB && QT_CONFIG(xcb)
  // qGuiApp is null before the application object exists, and the X11 interface is null on
  // platforms that are not X11.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  // The query goes to the root window of the first screen.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return std::nullopt;
  // The pointer query carries the keyboard's modifier state, Lock included,
  // which Qt's own modifier query leaves out.
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!reply) return std::nullopt;
  const bool on = (reply->mask & XCB_MOD_MASK_LOCK) != 0;
  // XCB allocates the reply with malloc, so it is released with free.
  std::free(reply);
  return on;
#else
  return std::nullopt;
#endif
}

}  // namespace

std::optional<bool> CapsLockOn() { return replacement ? replacement() : AskWindowingSystem(); }

CapsLockQuery SetCapsLockQuery(CapsLockQuery query) {
  const CapsLockQuery previous = replacement;
  replacement = query;
  return previous;
}

}  // namespace zb::platform
