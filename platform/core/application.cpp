/*
 * Keeps the process-wide pointer to the newest Application, which registers itself on
 * construction.
 */
#include "platform/core/application.h"

#include <cstdio>

namespace platform {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application != nullptr) {
        std::fputs("frostmere: warning: a second application object was created; it replaces the first\n",
                   stderr);
    }
    g_application = this;
}

Application::~Application() {
    // An older object destroyed after being replaced must not unregister its successor.
    if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

}  // namespace platform
