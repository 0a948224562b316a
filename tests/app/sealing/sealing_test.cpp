#include <gtest/gtest.h>

#include "app/backend/app_config.h"
#include "app/childtrack/encryptdata.h"
#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/known_answers.h"

namespace orvanta::app {
namespace {

// Ciphertexts computed with the openssl command line (see the file's header).
QList<testing::KnownAnswer> knownAnswers() {
  return testing::ReadKnownAnswers(QStringLiteral(ORVANTA_TEST_SOURCE_DIR "/known_answers.tsv"));
}

class SealingTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
};

TEST_F(SealingTest, KnownAnswersUnderTheDefaultKeyAndIv) {
  const auto answers = knownAnswers();
  ASSERT_EQ(answers.size(), 6);
  for (const auto& a : answers) {
    EXPECT_EQ(Encryptdata::encryptValue(a.input), a.answer) << a.input.toStdString();
    EXPECT_EQ(Encryptdata::decryptValue(a.answer), a.input) << a.input.toStdString();
  }
}

TEST_F(SealingTest, LengthFollowsUtf8BytesAndSealingIsDeterministic) {
  EXPECT_EQ(Encryptdata::encryptValue(QString()).size(), 24);
  EXPECT_EQ(Encryptdata::encryptValue(QString(15, QLatin1Char('x'))).size(), 24);
  EXPECT_EQ(Encryptdata::encryptValue(QString(16, QLatin1Char('x'))).size(), 44);
  // Eight "ä" are 16 UTF-8 bytes: two blocks although only 8 characters.
  EXPECT_EQ(Encryptdata::encryptValue(QString(8, QChar(0xE4))).size(), 44);
  EXPECT_EQ(Encryptdata::encryptValue(QStringLiteral("same")),
            Encryptdata::encryptValue(QStringLiteral("same")));
}

TEST_F(SealingTest, DamagedOrForeignValuesAreFormatErrors) {
  const QString cases[] = {
      QStringLiteral("not base64!"),                    // invalid alphabet
      QStringLiteral("YWJj"),                           // 3 bytes: not a whole block
      QString(),                                        // no data at all
      QStringLiteral("jDCOUfw4ibeZox1BvyZxHA=="),       // last byte changed: bad padding
      QStringLiteral("kDCOUfw4ibeZox1BvyZxHw=="),       // first byte changed: bad padding
      QStringLiteral("jDCOUfw4ibeZox1BvyZx\u00e9w=="),  // a character outside Base64
  };
  for (const QString& sealed : cases) {
    EXPECT_THROW(Encryptdata::decryptValue(sealed), FormatError) << sealed.toStdString();
  }
}

// The device store's stored form: the prefix marks sealed values, anything else is plain.
TEST_F(SealingTest, StoredValuesAreThePrefixedKnownAnswersAndPlainOnesReadAsTheyAre) {
  for (const auto& a : knownAnswers()) {
    EXPECT_EQ(sealStored(a.input), QStringLiteral("enc_v1:") + a.answer) << a.input.toStdString();
    EXPECT_EQ(openStored(QStringLiteral("enc_v1:") + a.answer), a.input) << a.input.toStdString();
  }
  for (const QString& plain : {QString(), QStringLiteral(R"([{"deviceId":"a"}])"),
                               QStringLiteral("jDCOUfw4ibeZox1BvyZxHw==")}) {
    EXPECT_EQ(openStored(plain), plain) << plain.toStdString();
  }
  for (const QString& damaged : {QStringLiteral("enc_v1:"), QStringLiteral("enc_v1:AAAA"),
                                 QStringLiteral("enc_v1:jDCOUfw4ibeZox1BvyZxHA==")}) {
    EXPECT_THROW(openStored(damaged), FormatError) << damaged.toStdString();
  }
}

TEST_F(SealingTest, MalformedUtf8OpensWithReplacementCharacters) {
  // openssl's sealing of the bytes ff fe 41.
  EXPECT_EQ(Encryptdata::decryptValue(QStringLiteral("CCLrt/J66pgoTOmJ41/mqw==")),
            QString(QChar(0xFFFD)) + QChar(0xFFFD) + QLatin1Char('A'));
}

TEST_F(SealingTest, KeyAndIvAreSettings) {
  AppSettings settings = AppConfig::current();
  settings.sealingKey = QStringLiteral("0123456789abcdef0123456789abcdef");
  folder_.setSettings(settings);
  const QString sealed = Encryptdata::encryptValue(QStringLiteral("a"));
  EXPECT_NE(sealed, QStringLiteral("2jTghnJSlyTaJTpKAulqlg=="));
  EXPECT_EQ(Encryptdata::decryptValue(sealed), QStringLiteral("a"));

  settings.sealingKey = QStringLiteral("short");
  folder_.setSettings(settings);
  EXPECT_THROW(Encryptdata::encryptValue(QStringLiteral("a")), StateError);
}

}  // namespace
}  // namespace orvanta::app
