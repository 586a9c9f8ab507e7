/*
 * Fixed answers without state of their own; only the context attributes are stored, in SDL, which
 * applies them to windows and contexts made afterwards.
 */
#include "app/HostWindow.h"

#include <SDL.h>

namespace app {

void askForGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
}

const char* glslVersion() {
    return "#version 130";
}

bool hostSizesWindow() {
    return false;
}

float hostPixelDensity() {
    return 1;
}

}  // namespace app
