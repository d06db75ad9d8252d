#include "platform/sdl/shot.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/context.h"
#include "platform/core/quoting.h"
#include "platform/sdl/png_encoder.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/services/fd_write.h"

namespace platform::sdl {

namespace {

// Shot paths come from a script: quoted in messages, but long enough to tell folders apart.
constexpr std::size_t kPathQuoteLimit = 200;

// Writes the whole picture or reports why not. A regular file that the write left cut short
// is removed if this write made it, emptied otherwise, so no half picture passes for a shot.
bool write_picture(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
                   std::string& error) {
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    constexpr mode_t kMode = 0666;  // less the umask, as any new file
    bool created = true;
    int fd = ::open(file.c_str(), kFlags | O_CREAT | O_EXCL, kMode);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(file.c_str(), kFlags | O_CREAT | O_TRUNC, kMode);
    }
    if (fd < 0) {
        error = std::string("cannot write the picture: ") + std::strerror(errno);
        return false;
    }
    // Opened without waiting, so a FIFO nobody reads fails at once instead of hanging the run;
    // the writes themselves block as usual.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool written = write_all(fd, content);
    int saved = errno;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!written && regular && !created) (void)::ftruncate(fd, 0);
    if (::close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) {
        if (regular && created) ::unlink(file.c_str());
        error = std::string("cannot write the picture: ") + std::strerror(saved);
        return false;
    }
    return true;
}

}  // namespace

struct ShotCamera::Impl {
    SurfacePtr surface;
    RendererPtr software;
    std::unique_ptr<Renderer> renderer;  // declared last: its textures go before `software`
    std::string broken;                  // why no picture can be made, if so
};

ShotCamera::ShotCamera(AssetCatalog& assets, Size size) : m_impl(std::make_unique<Impl>()) {
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    if (w <= 0 || h <= 0) {
        m_impl->broken = "cannot render a picture of size " + std::to_string(w) + "x" + std::to_string(h);
        return;
    }
    // A surface and the software renderer: no window, no display, no video subsystem.
    m_impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_impl->surface) {
        m_impl->broken = std::string("cannot make a picture: ") + SDL_GetError();
        return;
    }
    m_impl->software.reset(SDL_CreateSoftwareRenderer(m_impl->surface.get()));
    if (!m_impl->software) {
        m_impl->broken = std::string("cannot start the software renderer: ") + SDL_GetError();
        return;
    }
    m_impl->renderer = std::make_unique<Renderer>(m_impl->software.get(), assets, size);
}

ShotCamera::~ShotCamera() = default;

bool ShotCamera::shoot(const Director& director, const std::filesystem::path& file, std::string& error) {
    std::string problem = m_impl->broken;
    if (m_impl->renderer) {
        m_impl->renderer->draw(director);
        SDL_RenderPresent(m_impl->software.get());
        const SDL_Surface& surface = *m_impl->surface;
        const auto png = encode_png(static_cast<const std::uint32_t*>(surface.pixels), surface.w, surface.h,
                                    surface.pitch, problem);
        if (png && write_picture(file, *png, problem)) return true;
    }
    error = quoted(file.string(), kPathQuoteLimit) + ": " + problem;
    return false;
}

bool shot(const Director& director, Size size, const std::filesystem::path& file, std::string& error) {
    ShotCamera camera(context().assets(), size);
    return camera.shoot(director, file, error);
}

}  // namespace platform::sdl
