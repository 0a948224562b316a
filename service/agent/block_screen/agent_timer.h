#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "service/agent/session_agent.h"

namespace orvanta::service {

// Runs the agent's passes inside the Qt event loop that also serves the block screen: a wait
// of at most 150 ms after each pass, cut short by input to the agent's own windows.
class AgentTimer : public QObject {
  Q_OBJECT

 public:
  explicit AgentTimer(SessionAgent& agent, QObject* parent = nullptr);
  void Start();
  // The exit code once the agent stopped.
  std::optional<int> ExitCode() const { return exit_code_; }

 signals:
  void stopped(int exit_code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Pass();

  SessionAgent& agent_;
  QTimer timer_;
  std::optional<int> exit_code_;
};

}  // namespace orvanta::service
