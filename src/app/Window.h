#pragma once
// The SDL window with its OpenGL 3 context, and where it sits on the screen.
#include <SDL.h>

#include <string>

#include "app/Settings.h"

namespace app {

class Window {
  public:
    // The least size the window may take: a column of the game with its log band above it.
    static constexpr int kMinimumWidth = 480, kMinimumHeight = 360;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window where the settings say (if that place is on a display), with vsync.
    bool create(const Settings& settings, bool fullscreen, std::string* error);
    void destroy();

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext gl() const { return context_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Minimized or hidden: nothing is drawn.
    bool hidden() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool vsync() const { return vsync_; }
    float dpi() const;  // horizontal DPI of the window's display; 0 when unknown

    // Follows moves and resizes, keeping the last geometry of the plain (not full-screen, not
    // maximized) window, which is what is remembered.
    void handle(const SDL_WindowEvent& event);
    void storeGeometry(Settings& settings) const;

  private:
    void notePlainGeometry();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool havePosition_ = false;
};

// Horizontal DPI of a display; 0 when unknown.
float displayDpi(int display);

}  // namespace app
