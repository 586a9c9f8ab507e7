#include "app/Screenshot.h"

#include <SDL_opengl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace app {

bool writeScreenshot(const std::string& path, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "nothing drawn to take a screenshot of";
        return false;
    }
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top; a PNG's top to bottom.
    const size_t stride = size_t(width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(size_t(height - 1 - y) * stride), stride,
                    flipped.begin() + std::ptrdiff_t(size_t(y) * stride));
    // The window has no use for transparency; opaque pixels keep the image as seen.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(stride)) == 0) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
