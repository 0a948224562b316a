#include "app/family/remote/pc/remote_pc_replies.h"

namespace orvanta::app {

bool confirmsCommand(const Json& reply, const QString& command) {
  if (!reply.is_object() || !isTrueMember(reply, "ok")) return false;
  // The relay client hands back a whole frame when it is no result: such a frame confirms
  // nothing, whatever it holds.
  if (const auto type = reply.find("type");
      type != reply.end() && !(type->is_string() && *type == "result")) {
    return false;
  }
  const auto answered = reply.find("command");
  return answered == reply.end() || (answered->is_string() && *answered == toUtf8(command));
}

}  // namespace orvanta::app
