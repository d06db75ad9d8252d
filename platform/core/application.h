// The application object: created once by the game's native start hook, called by the host
// when the surface is set up, when launching has finished, and on background and foreground.
#pragma once

namespace platform {

class Application {
public:
    // Registers this object as the process's application; the host keeps it for the process's
    // life.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool launch() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void surface_attributes() = 0;

    static Application* instance();
};

}  // namespace platform

// Defined by the game: creates its application object. Hosts call it once at process start.
void frostmere_native_start();
