/*
 * Opens the program's SDL window with an OpenGL context and remembers the geometry to restore next
 * time. create() turns the settings into a place and size, makes window and context, then notes
 * the result. From then on handle() refreshes the noted geometry through notePlainGeometry(),
 * which ignores full-screen, maximized and minimized states. storeGeometry() writes that last
 * plain geometry back along with the current state flags.
 */
#include "app/Window.h"

#include <algorithm>
#include <vector>

#include "app/HostWindow.h"
#include "app/IconArt.h"

namespace app {
namespace {

// True when at least a corner of the window's title area lands on some display.
bool onSomeDisplay(int x, int y, int width) {
    // A negative count, SDL's sign of failure, skips the loop, so the window is centred.
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // Either point is enough: with x = -100 and width 800 the left one, at -80, misses a
        // display spanning 0 to 1920, but the right one, at 680, hits it.
        const SDL_Point left{x + 20, y + 10}, right{x + width - 20, y + 10};
        if (SDL_PointInRect(&left, &bounds) || SDL_PointInRect(&right, &bounds)) return true;
    }
    return false;
}

}  // namespace

Window::~Window() {
    destroy();
}

void Window::destroy() {
    // The context goes before the window it was made for. Clearing both pointers lets the
    // destructor run after an explicit destroy() without freeing twice.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool Window::create(const Settings& settings, bool fullscreen, std::string* error) {
    // SDL reads GL attributes when the window and context are made, so they are all set before
    // either.
    askForGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int width = settings.windowWidth, height = settings.windowHeight;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (settings.windowX && settings.windowY && onSomeDisplay(*settings.windowX, *settings.windowY, width)) {
        x = *settings.windowX;
        y = *settings.windowY;
    }
    // A window larger than the display it opens on is shrunk to fit.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    window_ = SDL_CreateWindow("Orvandel", x, y, width, height, flags);
    if (!window_) {
        // Some drivers refuse a core profile; any OpenGL 3 context serves the drawing.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("Orvandel", x, y, width, height, flags);
    }
    if (!window_) {
        if (error) *error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) {
        if (error) *error = std::string("Cannot get an OpenGL 3 context: ") + SDL_GetError();
        // The window stays in window_ here; destroy() or the destructor frees it.
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync where offered, else plain vsync; without either the loop limits itself.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!hostSizesWindow()) SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    // The game's own icon, drawn as the package's is, for the task bar and the window's title.
    constexpr int kIconSize = 64;
    // The surface borrows this buffer instead of copying it, so the vector must outlive the
    // surface.
    std::vector<unsigned char> pixels = icon::pixels(kIconSize);
    if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                                  kIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, picture);
        SDL_FreeSurface(picture);
    }
    // A window opened maximized makes notePlainGeometry() return early, so the size asked for
    // stands in until a plain one is seen.
    width_ = width;
    height_ = height;
    notePlainGeometry();
    if (fullscreen) setFullscreen(true);
    return true;
}

bool Window::hidden() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::fullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test covers the mode
    // setFullscreen() uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    // Noted before the switch, because afterwards the full-screen flag would make the call do
    // nothing.
    if (on) notePlainGeometry();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

float Window::dpi() const {
    return displayDpi(SDL_GetWindowDisplayIndex(window_));
}

float displayDpi(int display) {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    // A failed display lookup arrives as a negative index and becomes 0, meaning unknown.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0) return 0;
    return hdpi;
}

void Window::notePlainGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GetWindowPosition(window_, &x_, &y_);
    havePosition_ = true;
}

void Window::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            notePlainGeometry();
            break;
        default:
            break;
    }
}

void Window::storeGeometry(Settings& settings) const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    settings.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    settings.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    settings.windowWidth = std::max(width_, 200);
    settings.windowHeight = std::max(height_, 200);
    // Without a noted position the settings keep the one they had.
    if (havePosition_) {
        settings.windowX = x_;
        settings.windowY = y_;
    }
}

}  // namespace app
