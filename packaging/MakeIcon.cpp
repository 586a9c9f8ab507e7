// orvandel-icon: writes the game's icon (app/IconArt.cpp draws it) as the scalable SVG and the PNGs
// of the icon theme's fixed sizes.
//   orvandel-icon OUTDIR SIZE...   writes OUTDIR/orvandel.svg and OUTDIR/orvandel-SIZE.png
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/IconArt.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orvandel-icon OUTDIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!(std::ofstream(dir + "/orvandel.svg") << app::icon::svg())) {
        std::fprintf(stderr, "orvandel-icon: cannot write %s/orvandel.svg\n", dir.c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "orvandel-icon: size %s is not from 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::string path = dir + "/orvandel-" + std::to_string(size) + ".png";
        if (stbi_write_png(path.c_str(), size, size, 4, app::icon::pixels(size).data(), size * 4) == 0) {
            std::fprintf(stderr, "orvandel-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
