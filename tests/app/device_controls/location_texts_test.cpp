// The location result line for the service and the texts shown for a lookup.
#include "app/family/dashboard/location/location_texts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <limits>

namespace orvanta::app {
namespace {

using namespace location_texts;

TEST(LocationTexts, ResultLineHasFixedDecimalsAndTheCappedAccuracy) {
  EXPECT_EQ(resultLine("", -33.8688, 151.2093, 5, true), "-33.868800\t151.209300\t5.0");
  EXPECT_EQ(resultLine("", 52.520008, 13.404954, 12, true), "52.520008\t13.404954\t12.0");
  EXPECT_EQ(resultLine("", 0.1, -0.25, 1e300, true), "0.100000\t-0.250000\t20000000.0");
  EXPECT_EQ(resultLine("", 1, 2, std::numeric_limits<double>::quiet_NaN(), true),
            "1.000000\t2.000000\t20000000.0");
  EXPECT_EQ(resultLine("", 1, 2, std::numeric_limits<double>::infinity(), true),
            "1.000000\t2.000000\t20000000.0");
  // The service refuses a field longer than 24 bytes.
  EXPECT_LE(resultLine("", -89.999999, -179.999999, 1e300, true).split('\t').value(2).size(), 24);
  for (const char* word : {kDisabled, kPermissionRequired, kTimeout, kUnavailable}) {
    EXPECT_EQ(resultLine(word, 0, 0, 0, false), word);
  }
}

TEST(LocationTexts, ReceivedMessageRoundsAccuracyHalvesAwayFromZero) {
  EXPECT_EQ(receivedMessage(48.1234567, 11.5, 12.5),
            "Location received · 48.12346, 11.50000 (accuracy 13 m)");
  EXPECT_EQ(receivedMessage(-1.5, 2, 0.49), "Location received · -1.50000, 2.00000 (accuracy 0 m)");
  EXPECT_EQ(receivedMessage(0, 0, 1e300),
            "Location received · 0.00000, 0.00000 (accuracy 20000000 m)");
}

TEST(LocationTexts, EachErrorWordHasItsMessage) {
  struct Row {
    QString word;
    QString message;
  };
  const Row rows[] = {
      {kDisabled, "Turn on Location services in Windows Settings."},
      {kPermissionRequired, "Allow desktop apps to access location in Windows Settings."},
      {kTimeout, "Windows did not return a location in time."},
      {kUnavailable, "Windows could not get the current location."},
      {"", "Windows could not get the current location."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(noPositionMessage(row.word), row.message) << row.word.toStdString();
    // Without a position the outcome does not depend on the delivery.
    EXPECT_EQ(requestOutcome(row.word, false, true), row.message);
    EXPECT_EQ(requestOutcome(row.word, false, false), row.message);
  }
  EXPECT_EQ(requestOutcome("", true, true), "Location shared with your linked parent.");
  EXPECT_EQ(requestOutcome("", true, false), "The location request expired.");
}

}  // namespace
}  // namespace orvanta::app
