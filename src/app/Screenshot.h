#pragma once
// Reads the drawn frame back from OpenGL and writes it as a PNG.
#include <string>

namespace app {

// Reads the current back buffer (width × height pixels, drawable size) before it is swapped.
bool writeScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace app
