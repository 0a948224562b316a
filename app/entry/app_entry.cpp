// The app library's entry point until the family app is built into it.
#include <QLabel>
#include <QVBoxLayout>

#include "platform/engine/engine.h"

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(OrvantaEngineView* view,
                                                                        int, const char* const*) {
  auto* root = static_cast<QWidget*>(OrvantaEngineViewGetNativeWindow(view));
  auto* layout = new QVBoxLayout(root);
  auto* label = new QLabel("The family app is not built yet.", root);
  label->setObjectName("notBuiltLabel");
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}
