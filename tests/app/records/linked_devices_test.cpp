#include <gtest/gtest.h>

#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

Json object(const char* text) {
  return parseJson(std::string(text));
}

struct RemoteCase {
  const char* name;
  const char* json;
  LinkedRemoteDevice expected;
};

TEST(LinkedRemoteDeviceTest, TolerantReader) {
  const RemoteCase cases[] = {
      {"empty object", "{}", {"", "Connected Device", "", "", 0, false}},
      {"full",
       R"({"deviceId":"pc","name":"Den","token":"t","adminId":"a","screenSeconds":61,"online":true})",
       {"pc", "Den", "t", "a", 61, true}},
      {"parentId stands in for adminId",
       R"({"deviceId":"pc","parentId":"p"})",
       {"pc", "Connected Device", "", "p", 0, false}},
      {"adminId wins over parentId",
       R"({"deviceId":"pc","adminId":"a","parentId":"p"})",
       {"pc", "Connected Device", "", "a", 0, false}},
      {"empty name stays empty", R"({"deviceId":"pc","name":""})", {"pc", "", "", "", 0, false}},
      {"any id is taken as text",
       R"({"deviceId":42,"name":null})",
       {"42", "Connected Device", "", "", 0, false}},
      {"real seconds are cut",
       R"({"deviceId":"pc","screenSeconds":12.9})",
       {"pc", "Connected Device", "", "", 12, false}},
      {"online as text is false",
       R"({"deviceId":"pc","online":"true"})",
       {"pc", "Connected Device", "", "", 0, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinkedRemoteDevice::fromJson(object(c.json)), c.expected) << c.name;
  EXPECT_THROW(LinkedRemoteDevice::fromJson(object(R"({"deviceId":"pc","screenSeconds":"5"})")),
               FormatError);
}

TEST(LinkedRemoteDeviceTest, JsonFormAndCopy) {
  const LinkedRemoteDevice pc{"pc", "Den", "t", "a", 61, false};
  EXPECT_EQ(
      dumpJson(pc.toJson()),
      R"({"deviceId":"pc","name":"Den","token":"t","adminId":"a","screenSeconds":61,"online":false})");
  EXPECT_EQ(LinkedRemoteDevice::fromJson(pc.toJson()), pc);
  EXPECT_EQ(pc.copyWith(true), (LinkedRemoteDevice{"pc", "Den", "t", "a", 61, true}));
  EXPECT_EQ(pc.copyWith(true, 5), (LinkedRemoteDevice{"pc", "Den", "t", "a", 5, true}));
}

TEST(LinkedAndroidDeviceTest, TolerantReaderJsonFormAndCopy) {
  EXPECT_EQ(LinkedAndroidDevice::fromJson(object("{}")),
            (LinkedAndroidDevice{"", "Android Device", 0, false}));
  EXPECT_EQ(
      LinkedAndroidDevice::fromJson(object(R"({"token":"t","screenMinutes":7.5,"online":1})")),
      (LinkedAndroidDevice{"t", "Android Device", 7, false}));
  EXPECT_THROW(LinkedAndroidDevice::fromJson(object(R"({"token":"t","screenMinutes":[]})")),
               FormatError);

  const LinkedAndroidDevice phone{"t", "Pixel", 30, true};
  EXPECT_EQ(dumpJson(phone.toJson()),
            R"({"token":"t","name":"Pixel","screenMinutes":30,"online":true})");
  EXPECT_EQ(LinkedAndroidDevice::fromJson(phone.toJson()), phone);
  EXPECT_EQ(phone.copyWith(false), (LinkedAndroidDevice{"t", "Pixel", 30, false}));
  EXPECT_EQ(phone.copyWith(true, 45), (LinkedAndroidDevice{"t", "Pixel", 45, true}));
}

}  // namespace
}  // namespace orvanta::app
