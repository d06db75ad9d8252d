// Which SDL renderer the window draws with. SDL prefers OpenGL, but where the only OpenGL is a
// CPU rasteriser (no GPU: a virtual machine, a remote desktop, a headless server) SDL's own
// software renderer draws the same picture for a fraction of the CPU time and memory.
//
// Learning the OpenGL renderer's name means loading the GL driver, which for a CPU rasteriser
// costs about 60 MB and 90 ms. So a child process asks, while the game starts up beside it,
// and the game loads GL only when it will draw with it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform::sdl {

struct RendererChoice {
    bool software = false;
    std::string why;  // for the debug line at start
};

// True when an OpenGL renderer string names one of Mesa's CPU rasterisers.
bool is_cpu_rasteriser(std::string_view gl_renderer);

// What the probe's answer means for the window.
RendererChoice choice_for(std::string_view gl_renderer);

class RendererProbe {
public:
    // Waits no longer than this for the child's answer: a stuck GL driver must not hold the
    // window back; SDL then chooses as it always did.
    static constexpr int kTimeoutMilliseconds = 2000;

    // Must be called before SDL is initialised in this process (the child starts SDL of its
    // own). No child is started when SDL_RENDER_DRIVER names a driver or when there is no
    // desktop session to ask.
    RendererProbe();
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // The choice; the first call waits for the child.
    const RendererChoice& choice();

private:
    pid_t m_child = -1;
    int m_answer = -1;  // read end of the child's pipe
    bool m_decided = false;
    RendererChoice m_choice;
};

}  // namespace platform::sdl
