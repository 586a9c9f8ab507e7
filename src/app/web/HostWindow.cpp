/*
 * Sets up the window for WebGL through OpenGL ES 3.0; the context version and the shader version
 * line must change together.
 */
#include "app/HostWindow.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace app {

void askForGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

const char* glslVersion() {
    return "#version 300 es";
}

bool hostSizesWindow() {
    return true;
}

float hostPixelDensity() {
    // Held between 1 and 4: a page zoomed out to 0.5 still counts as 1.
    return std::clamp(float(emscripten_get_device_pixel_ratio()), 1.0f, 4.0f);
}

}  // namespace app
