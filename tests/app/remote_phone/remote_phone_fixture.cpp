#include "tests/app/remote_phone/remote_phone_fixture.h"

#include "app/backend/app_config.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

// Passes everything to the real channel and notes sends and the close in the port's record.
class RecordingChannel final : public app::PhoneRelayChannel {
 public:
  RecordingChannel(app::PhoneRelayChannel* inner, QList<RecordingRelayPort::Channel>& record,
                   qsizetype index, QObject* owner)
      : PhoneRelayChannel(owner), inner_(inner), record_(record), index_(index) {
    inner_->setParent(this);
    connect(inner_, &PhoneRelayChannel::frameReceived, this, &PhoneRelayChannel::frameReceived);
    connect(inner_, &PhoneRelayChannel::ended, this, &PhoneRelayChannel::ended);
  }
  QCoro::Task<> ready(std::chrono::milliseconds limit) override { return inner_->ready(limit); }
  bool send(const QString& text) override {
    record_[index_].sent.append(text);
    return inner_->send(text);
  }
  void close() override {
    record_[index_].closed = true;
    inner_->disconnect(this);
    inner_->setParent(nullptr);
    inner_->close();
    deleteLater();
  }

 private:
  app::PhoneRelayChannel* inner_;
  QList<RecordingRelayPort::Channel>& record_;
  qsizetype index_;
};

}  // namespace

app::PhoneRelayChannel* RecordingRelayPort::open(const QUrl& url, QObject* owner) {
  channels.append({url, {}, false});
  return new RecordingChannel(real_.open(url, nullptr), channels, channels.size() - 1, owner);
}

PhoneViewTest::PhoneViewTest() = default;

void PhoneViewTest::TearDown() {
  state_.reset();
  // The view's waits still open end on the next turns of the event loop, so their coroutines
  // finish before the test does.
  for (int round = 0; round < 20; ++round) drainEvents();
  RelayPeerTest::TearDown();
}

app::WindowsAndroidControlViewState& PhoneViewTest::show(const app::LinkedAndroidDevice& phone,
                                                         bool connected) {
  state_ = std::make_unique<app::WindowsAndroidControlViewState>(ports_, phone);
  QObject::connect(state_.get(), &app::WindowsAndroidControlViewState::deviceChanged,
                   [this](const app::LinkedAndroidDevice& device) { homeChanges_.append(device); });
  QObject::connect(state_.get(), &app::WindowsAndroidControlViewState::snackRequested,
                   [this](const QString& text) { snacks_.append(text); });
  auto* state = state_.get();
  if (connected) {
    // The relay has the view as the phone's parent once its sync requests came in.
    const int requests = peerGot("request_location") + 1;
    EXPECT_TRUE(waitUntil([&] { return peerGot("request_location") >= requests; }));
  } else {
    EXPECT_TRUE(waitUntil([&] { return !state->fields().loadingCache; }));
  }
  return *state_;
}

std::unique_ptr<PeerDevice> PhoneViewTest::joinAsPhone(const QString& token) {
  auto device = std::make_unique<PeerDevice>();
  const int registered = peerGot("register") + 1;
  EXPECT_TRUE(device->join(*peer_, token, QStringLiteral("child")));
  EXPECT_TRUE(waitUntil([&] { return peerGot("register") >= registered; }));
  return device;
}

void PhoneViewTest::relayAt(const QString& hostAndPort) {
  app::AppSettings settings = app::AppConfig::current();
  settings.relayHost = hostAndPort;
  folder_.setSettings(settings);
}

QList<app::Json> PhoneViewTest::framesFromView() const {
  QList<app::Json> frames;
  for (const RecordingRelayPort::Channel& channel : relay_.channels)
    for (const QString& text : channel.sent) frames.append(app::parseJson(text));
  return frames;
}

QStringList PhoneViewTest::typesFromView() const {
  QStringList types;
  for (const app::Json& frame : framesFromView())
    types.append(QString::fromStdString(frame.value("type", "")));
  return types;
}

int PhoneViewTest::peerGot(const char* type) const {
  int count = 0;
  for (const RelayPeer::Received& received : peer_->received())
    if (received.path == QLatin1String("/") && received.frame.is_object() &&
        received.frame.value("type", "") == type)
      ++count;
  return count;
}

}  // namespace orvanta::testing
