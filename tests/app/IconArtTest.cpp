// The game's icon as the window sets it: a tile with rounded corners, a light clip on it.
#include <gtest/gtest.h>

#include "app/IconArt.h"

namespace app {
namespace {

TEST(IconArt, APaperclipOfLightWireOnADarkRoundedTile) {
    for (const int size : {16, 64, 256}) {
        SCOPED_TRACE(size);
        const std::vector<unsigned char> rgba = icon::pixels(size);
        ASSERT_EQ(rgba.size(), size_t(size) * size * 4);
        auto at = [&](int x, int y) { return &rgba[(size_t(y) * size + x) * 4]; };
        EXPECT_EQ(at(0, 0)[3], 0) << "the corner lies outside the rounded tile";
        int dark = 0, light = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const unsigned char* p = at(x, y);
                if (p[3] == 255 && p[0] < 0x30) ++dark;
                if (p[3] == 255 && p[0] > 0xC0) ++light;
            }
        EXPECT_GT(dark, size * size / 3);
        EXPECT_GT(light, size);
    }
    EXPECT_NE(icon::svg().find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace app
