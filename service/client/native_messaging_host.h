#pragma once

namespace orvanta::service {

// The browser native-messaging host: one website-rules request per browser message.
int RunNativeMessagingHost();

}  // namespace orvanta::service
