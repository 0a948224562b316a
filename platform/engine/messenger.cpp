#include <QMetaObject>

#include "platform/engine/engine_internal.h"

OrvantaMessenger* OrvantaMessengerCreate(void) {
  return new OrvantaMessenger;
}

void OrvantaMessengerDestroy(OrvantaMessenger* messenger) {
  delete messenger;
}

void OrvantaMessengerSetHandler(OrvantaMessenger* messenger, const char* channel,
                                OrvantaMessageHandler handler, void* user_data,
                                OrvantaVoidCallback destroy_user_data) {
  if (!handler) {
    messenger->handlers.erase(channel);
    if (destroy_user_data) destroy_user_data(user_data);
    return;
  }
  auto entry = std::make_unique<OrvantaMessenger::Handler>();
  entry->function = handler;
  entry->user_data = user_data;
  entry->destroy_user_data = destroy_user_data;
  messenger->handlers[channel] = std::move(entry);
}

void OrvantaMessengerSend(OrvantaMessenger* messenger, const char* channel, const uint8_t* message,
                          size_t message_size, OrvantaBinaryReply reply, void* user_data) {
  std::string name = channel;
  std::vector<uint8_t> bytes(message, message + message_size);
  QMetaObject::invokeMethod(
      &messenger->context,
      [messenger, name, bytes, reply, user_data] {
        auto found = messenger->handlers.find(name);
        if (found == messenger->handlers.end()) {
          if (reply) reply(nullptr, 0, user_data);
          return;
        }
        auto* response = new OrvantaMessageResponseHandle{reply, user_data};
        const OrvantaMessenger::Handler& handler = *found->second;
        handler.function(messenger, name.c_str(), bytes.data(), bytes.size(), response,
                         handler.user_data);
      },
      Qt::QueuedConnection);
}

void OrvantaMessengerSendResponse(OrvantaMessenger* messenger,
                                  OrvantaMessageResponseHandle* response, const uint8_t* reply,
                                  size_t reply_size) {
  std::vector<uint8_t> bytes(reply, reply + reply_size);
  QMetaObject::invokeMethod(
      &messenger->context,
      [response, bytes] {
        if (response->reply) response->reply(bytes.data(), bytes.size(), response->user_data);
        delete response;
      },
      Qt::QueuedConnection);
}
