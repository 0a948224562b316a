#include "tests/service/agent/window_manager_stand_in.h"

#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orvanta::testing {

WindowManagerStandIn::WindowManagerStandIn(const char* display) {
  xcb_connection_t* c = xcb_connect(display, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    xcb_disconnect(c);
    return;
  }
  xcb_ = c;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data->root;
  net_active_ = Atom("_NET_ACTIVE_WINDOW");
  change_state_ = Atom("WM_CHANGE_STATE");
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(xcb_, root_, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t supported[] = {net_active_};
  xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                      1, supported);
  SetActive(XCB_WINDOW_NONE);
  thread_ = std::thread([this] { Run(); });
}

WindowManagerStandIn::~WindowManagerStandIn() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (xcb_ != nullptr) xcb_disconnect(xcb_);
}

xcb_atom_t WindowManagerStandIn::Atom(const char* name) {
  auto* reply = xcb_intern_atom_reply(
      xcb_, xcb_intern_atom(xcb_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

void WindowManagerStandIn::SetActive(xcb_window_t window) {
  xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, root_, net_active_, XCB_ATOM_WINDOW, 32, 1,
                      &window);
  xcb_flush(xcb_);
}

void WindowManagerStandIn::Run() {
  pollfd p{xcb_get_file_descriptor(xcb_), POLLIN, 0};
  while (!stop_) {
    ::poll(&p, 1, 20);
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb_)) {
      switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY: {
          auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
          if (map->event == root_ && map->override_redirect == 0) SetActive(map->window);
          break;
        }
        case XCB_CLIENT_MESSAGE: {
          auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
          if (message->type == net_active_) {
            xcb_map_window(xcb_, message->window);
            SetActive(message->window);
          } else if (message->type == change_state_ && message->data.data32[0] == 3) {
            xcb_unmap_window(xcb_, message->window);
            SetActive(XCB_WINDOW_NONE);
          }
          break;
        }
        default:
          break;
      }
      std::free(event);
    }
    if (xcb_connection_has_error(xcb_) != 0) return;
  }
}

}  // namespace orvanta::testing
