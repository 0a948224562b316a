// The phone view against the relay peer with a fake phone in the child role under the view's
// token, which keeps what reaches it and can report back.
#pragma once

#include <memory>

#include "tests/app/remote_phone/remote_phone_fixture.h"

namespace orvanta::testing {

class PhoneOnRelayTest : public PhoneViewTest {
 protected:
  void SetUp() override {
    PhoneViewTest::SetUp();
    phoneDevice_ = joinAsPhone(kToken);
  }
  void TearDown() override {
    phoneDevice_.reset();
    PhoneViewTest::TearDown();
  }
  // The frames of `type` the fake phone got.
  QList<PeerJson> phoneGot(const char* type) const {
    QList<PeerJson> frames;
    for (const PeerJson& frame : phoneDevice_->frames())
      if (frame.value("type", "") == type) frames.append(frame);
    return frames;
  }

  std::unique_ptr<PeerDevice> phoneDevice_;
};

}  // namespace orvanta::testing
