#pragma once

#include <QString>
#include <memory>

#include "app/services/database_factory.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {

// Registers a database driver whose databases folder is a scratch folder on disk, for the
// lifetime of the guard; the shared local database is closed at its end.
class ScratchDiskDatabase {
 public:
  ScratchDiskDatabase();
  ~ScratchDiskDatabase();
  ScratchDiskDatabase(const ScratchDiskDatabase&) = delete;
  ScratchDiskDatabase& operator=(const ScratchDiskDatabase&) = delete;

  QString folder() const { return QString::fromStdString(scratch_.Path()); }
  // Links a child device (name, token) and returns its row id.
  std::int64_t addChild(const QString& token, const QString& name = QStringLiteral("Child"));

 private:
  ScratchFolder scratch_;
};

}  // namespace orvanta::testing
