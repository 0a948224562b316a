#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/server/pipe_server.h"

namespace orvanta::testing {

// The request server on a thread of the test process, serving its real socket.
class RequestServerThread {
 public:
  RequestServerThread(std::string account_sid, std::string database_path, std::string pipe_name)
      : pipe_name_(std::move(pipe_name)),
        thread_([this, sid = std::move(account_sid), db = std::move(database_path)] {
          result_ = service::RunPipeServer(sid, db, pipe_name_, stop_);
        }) {
    // Readiness only: the socket appears right after the database opened.
    for (int i = 0; i < 400 && !SocketExists(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~RequestServerThread() { Stop(); }
  RequestServerThread(const RequestServerThread&) = delete;
  RequestServerThread& operator=(const RequestServerThread&) = delete;

  bool SocketExists() const { return std::filesystem::exists(platform::PipePath(pipe_name_)); }

  // Ends the server; what RunPipeServer returned.
  bool Stop() {
    if (thread_.joinable()) {
      stop_.Set();
      thread_.join();
    }
    return result_;
  }

 private:
  std::string pipe_name_;
  platform::Event stop_;
  bool result_ = false;
  std::thread thread_;
};

}  // namespace orvanta::testing
