// The UI engine's C interface: it runs the compiled app library (data/app.so) inside a Qt widget.
//
// A host describes the bundle with a project, creates a view controller for it and hosts the
// controller's view in its top-level window. The controller loads the app library, resolves its
// entry point (ORVANTA_APP_ENTRY_SYMBOL) and runs it on the Qt event loop with the project's
// entry-point arguments. Plug-ins and app code talk through named channels on the messenger.
//
// Everything here runs on the thread of the QApplication; no call is thread-safe.
#ifndef ORVANTA_PLATFORM_ENGINE_ENGINE_H
#define ORVANTA_PLATFORM_ENGINE_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVANTA_ENGINE_EXPORT __attribute__((visibility("default")))

typedef struct OrvantaEngineProject OrvantaEngineProject;
typedef struct OrvantaEngineViewController OrvantaEngineViewController;
typedef struct OrvantaEngine OrvantaEngine;
typedef struct OrvantaEngineView OrvantaEngineView;
typedef struct OrvantaPluginRegistrar OrvantaPluginRegistrar;
typedef struct OrvantaMessenger OrvantaMessenger;
typedef struct OrvantaMessageResponseHandle OrvantaMessageResponseHandle;

// The app library's entry point, exported as ORVANTA_APP_ENTRY_SYMBOL. It runs once, on the event
// loop, after the view exists; it fills the view and returns, leaving the app running on the loop.
// argv holds argc UTF-8 texts that stay valid while the controller lives.
#define ORVANTA_APP_ENTRY_SYMBOL "orvanta_app_main"
typedef void (*OrvantaAppEntryPoint)(OrvantaEngineView* view, int argc, const char* const* argv);

// --- Project ------------------------------------------------------------------------------------
// Paths may be relative; they are taken relative to the folder of the running program.
ORVANTA_ENGINE_EXPORT OrvantaEngineProject* OrvantaEngineProjectCreate(
    const char* assets_path, const char* icu_data_path, const char* app_library_path);
ORVANTA_ENGINE_EXPORT OrvantaEngineProject* OrvantaEngineProjectCopy(
    const OrvantaEngineProject* project);
ORVANTA_ENGINE_EXPORT void OrvantaEngineProjectSetEntrypointArguments(OrvantaEngineProject* project,
                                                                      int argc,
                                                                      const char* const* argv);
ORVANTA_ENGINE_EXPORT void OrvantaEngineProjectDestroy(OrvantaEngineProject* project);

// --- View controller ----------------------------------------------------------------------------
// Always returns a controller; its engine and view are missing when the app library cannot be
// loaded or has no entry point. Destroying the controller shuts the engine down.
ORVANTA_ENGINE_EXPORT OrvantaEngineViewController* OrvantaEngineViewControllerCreate(
    int width, int height, const OrvantaEngineProject* project);
ORVANTA_ENGINE_EXPORT void OrvantaEngineViewControllerDestroy(
    OrvantaEngineViewController* controller);
ORVANTA_ENGINE_EXPORT OrvantaEngine* OrvantaEngineViewControllerGetEngine(
    OrvantaEngineViewController* controller);
ORVANTA_ENGINE_EXPORT OrvantaEngineView* OrvantaEngineViewControllerGetView(
    OrvantaEngineViewController* controller);
// Schedules a frame of the view, drawn offscreen while the view is not on screen.
ORVANTA_ENGINE_EXPORT void OrvantaEngineViewControllerForceRedraw(
    OrvantaEngineViewController* controller);
// Offers an event of the top-level window (a QEvent*) to the engine; true when the engine
// consumed it and the window must not handle it further.
ORVANTA_ENGINE_EXPORT bool OrvantaEngineViewControllerHandleTopLevelWindowEvent(
    OrvantaEngineViewController* controller, void* qevent);

// --- View -------------------------------------------------------------------------------------
// The view's native window: a QWidget* without a parent until the host attaches it.
ORVANTA_ENGINE_EXPORT void* OrvantaEngineViewGetNativeWindow(OrvantaEngineView* view);
ORVANTA_ENGINE_EXPORT OrvantaMessenger* OrvantaEngineViewGetMessenger(OrvantaEngineView* view);
// Absolute path of the project's asset folder.
ORVANTA_ENGINE_EXPORT const char* OrvantaEngineViewGetAssetsPath(OrvantaEngineView* view);

// --- Engine -----------------------------------------------------------------------------------
ORVANTA_ENGINE_EXPORT OrvantaPluginRegistrar* OrvantaEngineGetRegistrarForPlugin(
    OrvantaEngine* engine, const char* plugin_name);
// Plug-ins in the order their registrars were first asked for.
ORVANTA_ENGINE_EXPORT size_t OrvantaEngineGetPluginCount(OrvantaEngine* engine);
ORVANTA_ENGINE_EXPORT const char* OrvantaEngineGetPluginName(OrvantaEngine* engine, size_t index);
typedef void (*OrvantaVoidCallback)(void* user_data);
// One shot: runs on the event loop after the view has next been drawn; replaces an earlier one.
ORVANTA_ENGINE_EXPORT void OrvantaEngineSetNextFrameCallback(OrvantaEngine* engine,
                                                             OrvantaVoidCallback callback,
                                                             void* user_data);
ORVANTA_ENGINE_EXPORT void OrvantaEngineReloadSystemFonts(OrvantaEngine* engine);

// --- Registrar --------------------------------------------------------------------------------
ORVANTA_ENGINE_EXPORT const char* OrvantaPluginRegistrarGetName(OrvantaPluginRegistrar* registrar);
ORVANTA_ENGINE_EXPORT OrvantaMessenger* OrvantaPluginRegistrarGetMessenger(
    OrvantaPluginRegistrar* registrar);
ORVANTA_ENGINE_EXPORT OrvantaEngineView* OrvantaPluginRegistrarGetView(
    OrvantaPluginRegistrar* registrar);

// --- Messenger --------------------------------------------------------------------------------
// Binary messages on named channels; one handler per channel. A handler answers every message
// exactly once through its response handle (now or later). A message on a channel without a
// handler gets an empty reply (size 0), which the method channel reads as a missing plug-in.
typedef void (*OrvantaMessageHandler)(OrvantaMessenger* messenger, const char* channel,
                                      const uint8_t* message, size_t message_size,
                                      OrvantaMessageResponseHandle* response, void* user_data);
typedef void (*OrvantaBinaryReply)(const uint8_t* reply, size_t reply_size, void* user_data);

// A messenger of its own, for tests of channel users; an engine has one already.
ORVANTA_ENGINE_EXPORT OrvantaMessenger* OrvantaMessengerCreate(void);
ORVANTA_ENGINE_EXPORT void OrvantaMessengerDestroy(OrvantaMessenger* messenger);
// Replaces the channel's handler; a null handler removes it. destroy_user_data (may be null) is
// called for user_data when the handler is replaced or the messenger goes away.
ORVANTA_ENGINE_EXPORT void OrvantaMessengerSetHandler(OrvantaMessenger* messenger,
                                                      const char* channel,
                                                      OrvantaMessageHandler handler,
                                                      void* user_data,
                                                      OrvantaVoidCallback destroy_user_data);
// Delivers the message on the next turn of the event loop; the reply comes back the same way.
ORVANTA_ENGINE_EXPORT void OrvantaMessengerSend(OrvantaMessenger* messenger, const char* channel,
                                                const uint8_t* message, size_t message_size,
                                                OrvantaBinaryReply reply, void* user_data);
ORVANTA_ENGINE_EXPORT void OrvantaMessengerSendResponse(OrvantaMessenger* messenger,
                                                        OrvantaMessageResponseHandle* response,
                                                        const uint8_t* reply, size_t reply_size);

// --- Process-wide -----------------------------------------------------------------------------
// Effective DPI of the monitor nearest to the point (in device-independent pixels); 96 = 100 %.
ORVANTA_ENGINE_EXPORT double OrvantaEngineGetDpiForMonitorAt(int x, int y);
// Device pixels per device-independent pixel of that monitor.
ORVANTA_ENGINE_EXPORT double OrvantaEngineGetDevicePixelRatioAt(int x, int y);

#ifdef __cplusplus
}
#endif

#endif
