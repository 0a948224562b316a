#include "platform/engine/window_theme.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace orvanta::platform {

bool SetWindowThemeVariant(std::uint32_t x11_window, bool dark) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  auto intern = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  };
  const xcb_atom_t variant = intern("_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = intern("UTF8_STRING");
  const std::string value = dark ? "dark" : "light";
  bool done = false;
  if (variant != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
    xcb_void_cookie_t cookie =
        xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, x11_window, variant, utf8, 8,
                                    value.size(), value.data());
    xcb_generic_error_t* failure = xcb_request_check(connection, cookie);
    done = failure == nullptr;
    std::free(failure);
  }
  xcb_disconnect(connection);
  return done;
}

}  // namespace orvanta::platform
