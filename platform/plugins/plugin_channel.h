// What the plug-ins share: their channel, and the answer of a plug-in this platform lacks.
#pragma once

#include <string>

#include "platform/engine/method_channel.h"

namespace orvanta::plugins {

using engine::Json;
using engine::MethodCall;
using engine::MethodChannel;
using engine::MethodResult;

// The plug-in's channel, named after its registrar.
MethodChannel PluginChannel(OrvantaPluginRegistrar* registrar);

// The call's argument of that name; null when it is missing or the arguments are no object.
Json Argument(const MethodCall& call, const char* key);

// code "unimplemented", message "<method> is not implemented on this platform".
MethodResult NotImplemented(const MethodCall& call);

// A plug-in without an implementation here: it answers every call with NotImplemented.
void RegisterUnimplementedPlugin(OrvantaPluginRegistrar* registrar);

}  // namespace orvanta::plugins
