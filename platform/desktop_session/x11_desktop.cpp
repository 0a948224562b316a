#include "platform/desktop_session/x11_desktop.h"

#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>

namespace orvanta::platform {

struct X11Desktop::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_ewmh_connection_t ewmh{};
  int screen = 0;
  xcb_window_t root = 0;
  xcb_atom_t change_state = XCB_ATOM_NONE;
  bool has_res = false;
  bool has_screensaver = false;

  ~Connection() {
    if (ewmh.connection != nullptr) xcb_ewmh_connection_wipe(&ewmh);
    if (xcb != nullptr) xcb_disconnect(xcb);
  }
};

namespace {

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

bool HasExtension(xcb_connection_t* c, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, extension);
  return data != nullptr && data->present != 0;
}

// Errors of requests nobody waits for land in the event queue; nothing else is selected.
void DrainEvents(xcb_connection_t* c) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return nullptr;
  auto c = std::make_unique<Connection>();
  c->xcb = xcb_connect(display, &c->screen);
  if (xcb_connection_has_error(c->xcb) != 0) return nullptr;
  xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(c->xcb, &c->ewmh);
  if (xcb_ewmh_init_atoms_replies(&c->ewmh, cookies, nullptr) == 0) {
    c->ewmh.connection = nullptr;
    return nullptr;
  }
  if (c->screen < 0 || c->screen >= c->ewmh.nb_screens) return nullptr;
  c->root = c->ewmh.screens[c->screen]->root;
  c->change_state = InternAtom(c->xcb, "WM_CHANGE_STATE");
  c->has_res = HasExtension(c->xcb, &xcb_res_id);
  c->has_screensaver = HasExtension(c->xcb, &xcb_screensaver_id);
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(c)));
}

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection) : c_(std::move(connection)) {}
X11Desktop::~X11Desktop() = default;

WindowHandle X11Desktop::ForegroundWindow() {
  DrainEvents(c_->xcb);
  xcb_window_t window = XCB_WINDOW_NONE;
  if (xcb_ewmh_get_active_window_reply(&c_->ewmh, xcb_ewmh_get_active_window(&c_->ewmh, c_->screen),
                                       &window, nullptr) == 0) {
    return 0;
  }
  return window;
}

std::optional<pid_t> X11Desktop::ProcessOfWindow(WindowHandle window) {
  if (window == 0) return std::nullopt;
  if (c_->has_res) {
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply = xcb_res_query_client_ids_reply(
        c_->xcb, xcb_res_query_client_ids(c_->xcb, 1, &spec), nullptr);
    if (reply != nullptr) {
      std::optional<pid_t> pid;
      for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0;
           xcb_res_client_id_value_next(&it)) {
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            it.data->length >= 4) {
          pid = static_cast<pid_t>(*xcb_res_client_id_value_value(it.data));
          break;
        }
      }
      std::free(reply);
      if (pid && *pid > 0) return pid;
    }
  }
  // A remote client or a server without the extension: the window's own claim.
  std::uint32_t pid = 0;
  if (xcb_ewmh_get_wm_pid_reply(&c_->ewmh, xcb_ewmh_get_wm_pid(&c_->ewmh, window), &pid, nullptr) ==
          0 ||
      pid == 0) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

std::optional<std::uint64_t> X11Desktop::IdleMilliseconds() {
  if (!c_->has_screensaver) return std::nullopt;
  xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(
      c_->xcb, xcb_screensaver_query_info(c_->xcb, c_->root), nullptr);
  if (reply == nullptr) return std::nullopt;
  std::uint64_t idle = reply->ms_since_user_input;
  std::free(reply);
  return idle;
}

void X11Desktop::Minimise(WindowHandle window) {
  if (window == 0 || c_->change_state == XCB_ATOM_NONE) return;
  // ICCCM: ask the window manager to iconify the window.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = c_->change_state;
  event.data.data32[0] = 3;  // IconicState
  xcb_send_event(c_->xcb, 0, c_->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c_->xcb);
}

void X11Desktop::Activate(WindowHandle window) {
  if (window == 0) return;
  // Mapping leaves the iconic state (ICCCM); the EWMH request raises and focuses it.
  xcb_map_window(c_->xcb, window);
  xcb_ewmh_request_change_active_window(&c_->ewmh, c_->screen, window,
                                        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                        XCB_WINDOW_NONE);
  xcb_flush(c_->xcb);
}

}  // namespace orvanta::platform
