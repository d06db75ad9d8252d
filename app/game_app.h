// The application object: created once by the native start hook and kept by the platform for
// the process's life. It starts the first scene, keeps the stored settings of a first launch
// and loads the hint stock; it pauses the frame loop and the music in the background.
#pragma once

#include "platform/core/application.h"

class GameApp : public platform::Application {
public:
    ~GameApp() override;
    bool launch() override;
    void background() override;
    void foreground() override;
    void surface_attributes() override;
};
