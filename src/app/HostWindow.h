#pragma once
// The window as the place the game runs in gives it. On the desktop: an OpenGL 3.2 core context
// and a window the program sizes itself, never smaller than its minimum. In a browser: OpenGL ES 3
// (WebGL 2) on the page's canvas, which the page sizes to the screen, however small the phone.
namespace app {

// Sets SDL's context attributes; called before the window is made.
void askForGlContext();

// The version line of the shaders, for Dear ImGui's OpenGL backend.
const char* glslVersion();

// True where the host decides the window's size.
bool hostSizesWindow();

// Device pixels per window pixel, for text baked sharp on a dense screen (a phone's browser lays
// out in CSS pixels); 1 on the desktop, whose window pixels are the screen's.
float hostPixelDensity();

}  // namespace app
