// The session agent's own CPU time, as a share of one core, with an unchanging foreground
// window and with one foreground change per second, next to an idle `sleep` measured the same
// way over the same time. Runs its own X server; the service is a stand-in that answers
// "allow" and "ok". Usage: agent_cpu_bench [seconds per phase, default 60]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/agent/block_screen/session_agent_mode.h"
#include "tests/service/agent/window_manager_stand_in.h"
#include "tests/support/common/xvfb_display.h"

namespace {

constexpr const char* kPipeName = "OrvantaFamily.agentbench";

// CPU time of a process in nanoseconds (scheduler statistics, finer than clock ticks).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long ns = 0;
  in >> ns;
  return static_cast<double>(ns) / 1e9;
}

pid_t Spawn(const std::function<void()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

struct Windows {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t active = 0;
  xcb_window_t windows[2] = {0, 0};

  explicit Windows(const char* display) {
    c = xcb_connect(display, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root = screen->root;
    auto* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 18, "_NET_ACTIVE_WINDOW"), nullptr);
    active = reply->atom;
    std::free(reply);
    for (xcb_window_t& window : windows) {
      window = xcb_generate_id(c);
      xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 300, 200, 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
      xcb_map_window(c, window);
    }
    xcb_flush(c);
  }
  ~Windows() { xcb_disconnect(c); }
  void Activate(int which) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, active, XCB_ATOM_WINDOW, 32, 1,
                        &windows[which]);
    xcb_flush(c);
  }
};

struct Phase {
  double agent_percent;
  double sleep_percent;
};

Phase Measure(pid_t agent, pid_t sleeper, int seconds, Windows& windows, bool switching) {
  windows.Activate(0);
  const double agent_start = CpuSeconds(agent);
  const double sleep_start = CpuSeconds(sleeper);
  const auto start = std::chrono::steady_clock::now();
  for (int second = 0; second < seconds; ++second) {
    std::this_thread::sleep_until(start + std::chrono::seconds(second + 1));
    if (switching) windows.Activate((second + 1) % 2);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {100.0 * (CpuSeconds(agent) - agent_start) / wall,
          100.0 * (CpuSeconds(sleeper) - sleep_start) / wall};
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  char scratch[] = "/tmp/orvanta-agent-bench-XXXXXX";
  if (::mkdtemp(scratch) == nullptr) return 1;
  setenv("ORVANTA_PIPE_DIR", scratch, 1);
  setenv("XDG_RUNTIME_DIR", scratch, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);

  orvanta::testing::XvfbDisplay xvfb;
  if (!xvfb.Running()) {
    std::fprintf(stderr, "Xvfb could not be started\n");
    return 1;
  }
  setenv("DISPLAY", xvfb.Name().c_str(), 1);

  // The agent as its mode runs it, in a process of its own, before this one starts threads.
  const pid_t agent = Spawn([] { ::_exit(orvanta::service::RunSessionAgent(kPipeName)); });
  const pid_t sleeper =
      Spawn([] { ::execlp("sleep", "sleep", "100000", static_cast<char*>(nullptr)); });

  orvanta::testing::WindowManagerStandIn wm(xvfb.Name().c_str());
  orvanta::platform::Event stop;
  auto server = orvanta::platform::MessageServer::Create(kPipeName);
  std::thread service([&] {
    while (auto connection = server->WaitForClient(stop)) {
      std::string request;
      if (connection->Read(request, 2048, 2000, &stop) != orvanta::platform::ReadOutcome::kMessage)
        continue;
      connection->Write(request.starts_with("check") ? "allow" : "ok", 2000, &stop);
    }
  });
  Windows windows(xvfb.Name().c_str());
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the agent's start-up is not measured

  std::printf("agent CPU over %d s per phase, percent of one core\n", seconds);
  const Phase steady = Measure(agent, sleeper, seconds, windows, false);
  std::printf("  unchanging foreground : agent %.3f %%   idle sleep %.3f %%\n",
              steady.agent_percent, steady.sleep_percent);
  const Phase switching = Measure(agent, sleeper, seconds, windows, true);
  std::printf("  one change per second : agent %.3f %%   idle sleep %.3f %%\n",
              switching.agent_percent, switching.sleep_percent);

  Stop(agent);
  Stop(sleeper);
  stop.Set();
  service.join();
  std::filesystem::remove_all(scratch);
  return 0;
}
