#pragma once
// The game's icon, a paperclip of white wire on a black tile like the message log's, drawn from
// one outline: as SVG text and as RGBA pixels of any size. The packaging draws the icon theme's
// files with it, the window its own icon.
#include <string>
#include <vector>

namespace app::icon {

// The scalable picture, as SVG text.
std::string svg();
// `size` × `size` pixels, RGBA, row by row from the top; small sizes draw a simpler clip.
std::vector<unsigned char> pixels(int size);

}  // namespace app::icon
