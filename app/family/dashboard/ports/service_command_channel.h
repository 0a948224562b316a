// The service port over real child processes of the service program.
#pragma once

#include <functional>

#include "app/family/dashboard/ports/service_port.h"

namespace orvanta::app {

class ServiceCommandChannel : public ServicePort {
 public:
  static constexpr std::chrono::milliseconds kReplyLimit{8000};
  static constexpr std::chrono::milliseconds kLocationReplyLimit{3000};
  // How long a child that ended its output may take to exit before it is killed.
  static constexpr std::chrono::milliseconds kExitAfterOutputLimit{2000};

  // `programPath` is asked on every request; by default the service program beside this
  // program's own executable.
  explicit ServiceCommandChannel(std::function<QString()> programPath = {});

  QCoro::Task<QString> sendSecret(QStringList options, QString line) override;
  QCoro::Task<ServiceRun> runToCompletion(QStringList options,
                                          std::optional<std::chrono::milliseconds> limit) override;
  bool startDetached(QStringList options) override;
  QCoro::Task<bool> reportLocationResult(QString requestId, QString line) override;

 private:
  // Writes the line, collects the output until it ends within `outputLimit` and the child
  // exits; nothing on any failure, after the child was killed and reaped.
  static QCoro::Task<std::optional<QString>> exchange(QString program, QStringList options,
                                                      QString line,
                                                      std::chrono::milliseconds outputLimit);

  std::function<QString()> programPath_;
};

}  // namespace orvanta::app
