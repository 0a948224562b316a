#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"

namespace orvanta::testing {

// A peer in place of the service: serves one connection with a fixed reply, on a thread of
// the test, and remembers what it was sent.
class StandInServer {
 public:
  StandInServer(const std::string& pipe_name, std::string reply)
      : server_(platform::MessageServer::Create(pipe_name)) {
    if (server_ == nullptr) return;
    thread_ = std::thread([this, reply = std::move(reply)] {
      auto connection = server_->WaitForClient(stop_);
      if (connection == nullptr) return;
      connection->Read(received_, 2048, 2000, &stop_);
      connection->Write(reply, 2000, &stop_);
      std::string ignored;
      connection->Read(ignored, 2048, 2000, &stop_);
    });
  }
  ~StandInServer() { Finish(); }
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  bool Running() const { return server_ != nullptr; }
  // Ends the stand-in and gives what the client sent it.
  std::string Finish() {
    stop_.Set();
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  platform::Event stop_;
  std::unique_ptr<platform::MessageServer> server_;
  std::thread thread_;
  std::string received_;
};

}  // namespace orvanta::testing
