#include <gtest/gtest.h>

#include "app/family/family_db.h"
#include "tests/support/app/app_test_environment.h"

namespace orvanta::app {
namespace {

class ProtectedDomainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSettings settings = AppConfig::defaults();
    settings.protectedDomain = QStringLiteral("orvanta-nest.example");
    folder_.setSettings(settings);
  }
  testing::ScratchAppFolder folder_;
};

TEST_F(ProtectedDomainTest, TableOfDomains) {
  const struct {
    const char* domain;
    bool isProtected;
  } cases[] = {
      {"orvanta-nest.example", true},
      {"www.orvanta-nest.example", true},
      {"  ORVANTA-Nest.Example  ", true},
      {"https://orvanta-nest.example/download", true},  // any text that contains it
      {"notorvanta-nest.example.com", true},
      {"orvanta-nest.exampl", false},
      {"orvanta.example", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FamilyDb::isProtectedDomain(QString::fromUtf8(c.domain)), c.isProtected) << c.domain;
  }
}

TEST_F(ProtectedDomainTest, AnUnsetDomainProtectsNothing) {
  AppSettings settings = AppConfig::defaults();
  settings.protectedDomain = QStringLiteral("  ");
  folder_.setSettings(settings);
  EXPECT_FALSE(FamilyDb::isProtectedDomain("example.com"));
  EXPECT_FALSE(FamilyDb::isProtectedDomain(""));
}

TEST(EssentialAppTest, TableOfPackages) {
  const struct {
    const char* id;
    bool essential;
  } cases[] = {
      {"com.android.settings", true},
      {"com.google.android.apps.nbu.files", true},
      {"com.android.server.telecom", true},
      {"com.samsung.android.app.contacts", true},
      {"com.asus.filemanager", true},
      {"  COM.WhatsApp  ", true},
      {"com.whatsapp.w4b", true},
      {"org.example.messaging", true},  // suffixes
      {"org.example.dialer", true},
      {"org.example.incallui", true},
      {"org.example.contacts", true},
      {"org.example.mms", true},
      {"com.whatsapp.plus", false},
      {"com.whatsappx", false},
      {"com.example.messagingapp", false},
      {"com.android.chrome", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEssentialCommunicationAppPackage(QString::fromUtf8(c.id)), c.essential) << c.id;
  }
}

}  // namespace
}  // namespace orvanta::app
