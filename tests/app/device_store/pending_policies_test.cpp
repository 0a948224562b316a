#include "app/support/app_errors.h"
#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;

const QString kPending = QLatin1String(DesktopDeviceStore::kPendingPoliciesKey);

class PendingPoliciesTest : public StoreTest {
 protected:
  QCoro::Task<Json> read() {
    return StoreProbe::_serialized([] { return StoreProbe::_readPendingPolicies(); });
  }
};

TEST_F(PendingPoliciesTest, NothingStoredIsAnEmptyMap) {
  EXPECT_EQ(runTask(read()), Json::object());
  writeFile(durable(kPending), "");
  EXPECT_EQ(runTask(read()), Json::object());
}

TEST_F(PendingPoliciesTest, TheMapIsWrittenSealedAndKeepsItsOrder) {
  const Json policies = parseJson(std::string(
      R"({"windows:pc":{"platform":"windows","timestamp":1},"android:t:set_daily_limit":{"platform":"android","command":{"limitMinutes":30}}})"));
  runTask(
      StoreProbe::_serialized([policies] { return StoreProbe::_writePendingPolicies(policies); }));
  const auto stored = readFile(durable(kPending));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->startsWith("enc_v1:"));
  const Json back = runTask(read());
  EXPECT_EQ(dumpJson(back), dumpJson(policies));
}

TEST_F(PendingPoliciesTest, AStoredValueThatIsNotAMapRaises) {
  for (const QByteArray& content : {QByteArray("[]"), QByteArray("enc_v1:AAAA"), QByteArray("{")}) {
    writeFile(durable(kPending), content);
    EXPECT_THROW(runTask(read()), FormatError) << content.toStdString();
  }
}

}  // namespace
}  // namespace orvanta::app
