/*
 * Drives the agent from a single-shot timer: each pass arms the next, until one returns an exit
 * code, which is stored and emitted once.
 */
#include "service/agent/block_screen/agent_timer.h"

#include <QCoreApplication>
#include <QEvent>

namespace orvanta::service {

AgentTimer::AgentTimer(SessionAgent& agent, QObject* parent) : QObject(parent), agent_(agent) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &AgentTimer::Pass);
}

void AgentTimer::Start() {
  // Installed on the application object, so input to any of its windows reaches eventFilter.
  QCoreApplication::instance()->installEventFilter(this);
  timer_.start(0);
}

void AgentTimer::Pass() {
  if (exit_code_) return;
  if (std::optional<int> code = agent_.RunPass()) {
    exit_code_ = code;
    QCoreApplication::instance()->removeEventFilter(this);
    emit stopped(*code);
    return;
  }
  timer_.start(static_cast<int>(kAgentWaitMs));
}

bool AgentTimer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      // A single-shot timer is inactive during its own timeout, so input handled while a pass runs
      // cannot start another.
      if (!exit_code_ && timer_.isActive()) timer_.start(0);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvanta::service
