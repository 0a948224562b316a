// The save path that stands in for a share sheet: a refused place shows the failure in the
// sheet and leaves no file, partial or whole; the desktop's handler is not asked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QtTest/QTest>

#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/reports/sheet_fixture.h"

namespace orvanta::app {
namespace {

// Root may write into any folder, so when the tests run as root the write is made as the
// unprivileged "nobody" account.
class AsUnprivileged {
 public:
  AsUnprivileged() : dropped_(::geteuid() == 0) {
    if (dropped_ && (::setegid(65534) != 0 || ::seteuid(65534) != 0)) dropped_ = false;
  }
  ~AsUnprivileged() {
    if (!dropped_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  AsUnprivileged(const AsUnprivileged&) = delete;
  AsUnprivileged& operator=(const AsUnprivileged&) = delete;

 private:
  bool dropped_;
};

class ReportSaveTest : public testing::ReportSheetFixture {};

TEST_F(ReportSaveTest, ReadOnlyFolderShowsTheFailureAndLeavesNoFile) {
  const QString locked = path("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  ASSERT_EQ(::chmod(locked.toLocal8Bit().constData(), 0555), 0);
  for (const char* format : {"shareCsv", "sharePdf"}) {
    ShareReportSheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    const QString target = locked + "/report." + QString::fromLatin1(format).right(3).toLower();
    DialogScript::nextFileName(target);
    {
      AsUnprivileged unprivileged;
      QTest::mouseClick(button(sheet, format), Qt::LeftButton);
      ASSERT_TRUE(testing::waitUntil([&] { return !sheet->busy(); })) << format;
    }
    auto* error = sheet->findChild<QLabel*>("exportError");
    EXPECT_TRUE(error->isVisible()) << format;
    EXPECT_TRUE(error->text().startsWith("Bad state: Could not save report."))
        << error->text().toStdString();
    EXPECT_TRUE(error->text().contains("ermission denied")) << error->text().toStdString();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(button(sheet, format)->isEnabled());
    EXPECT_TRUE(
        QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << format;
    EXPECT_TRUE(opened_.isEmpty()) << format;
    closeSheet();
  }
}

TEST_F(ReportSaveTest, AnExistingFileIsReplacedWhole) {
  const QString target = path("report.csv");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
  }
  ShareReportSheet* sheet = open();
  DialogScript::nextFileName(target);
  QTest::mouseClick(button(sheet, "shareCsv"), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntil([&] { return sheetEnded(); }));
  const QByteArray saved = testing::fileBytes(target);
  EXPECT_TRUE(saved.startsWith("Orvanta Nest Activity Summary Report\n"));
  EXPECT_TRUE(saved.endsWith("Time,Title,Details\n"));
  EXPECT_FALSE(saved.contains('x' + QByteArray(10, 'x')));
  EXPECT_EQ(opened_, QStringList{target});
}

}  // namespace
}  // namespace orvanta::app
