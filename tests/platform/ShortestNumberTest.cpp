// The numbers of the saved records: the text of every double must be the same wherever the game
// was built, or a save written in the browser and one written on the desktop would differ.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ShortestNumber.h"

namespace {

std::string shortest(double v) {
    char text[platform::kShortestNumberSize];
    return std::string(text, platform::writeShortest(text, v));
}

std::string portable(double v) {
    char text[platform::kShortestNumberSize];
    return std::string(text, platform::writeShortestPortable(text, v));
}

double fromBits(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Every kind of value where the shortest text is easy to get wrong: the choice between fixed and
// scientific notation, whole numbers written digit for digit, the narrow side of powers of two,
// subnormals, the largest double and a carry into the exponent.
[[maybe_unused]] std::vector<double> hardValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  0.3,
                                  2.0 / 3,
                                  1e-5,
                                  1.5e-7,
                                  1e-7,
                                  123456.0,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  1e-323,
                                  1e-100,
                                  9.5,
                                  0.000123,
                                  0.001,
                                  0.0001,
                                  10000.0,
                                  100000.0,
                                  123400000.0,
                                  1234e-7,
                                  9007199254740993.0,
                                  123456789012345680000.0,
                                  12345678901234567890.0,
                                  1.7976931348623157e308,
                                  2.2250738585072014e-308,
                                  2.2250738585072009e-308,
                                  0.9999999999999999,
                                  9.999999999999999e22,
                                  99999999999999.99};
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; e += 3)
        values.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    for (int e = -12; e <= 25; ++e) values.push_back(1.2345678 * std::pow(10.0, e));
    return values;
}

}  // namespace

// The texts were written by the desktop's std::to_chars; the build that has none must match.
TEST(ShortestNumberTest, EveryBuildWritesTheDesktopsTexts) {
    std::ifstream in(ORVANDEL_TEST_DATA_DIR "/shortest_numbers.txt");
    ASSERT_TRUE(in) << "missing tests/data/shortest_numbers.txt";
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string hex, expected;
        fields >> hex >> expected;
        const double v = fromBits(std::stoull(hex, nullptr, 16));
        EXPECT_EQ(shortest(v), expected) << hex;
        EXPECT_EQ(portable(v), expected) << hex;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(ShortestNumberTest, PortableWriterMatchesToCharsOnHardAndRandomValues) {
#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)
    const auto reference = [](double v) {
        char text[64];
        return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    };
    for (double v : hardValues()) {
        EXPECT_EQ(portable(v), reference(v)) << v;
        EXPECT_EQ(portable(-v), reference(-v)) << -v;
    }
    std::mt19937_64 rng(28);
    for (int i = 0; i < 200000; ++i) {
        const double v = fromBits(rng());
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(portable(v), reference(v)) << std::hexfloat << v;
    }
    // Values as the game makes them: money in cents, counts, and single-precision values widened.
    for (int i = 0; i < 100000; ++i) {
        const double cents = double(rng() % 100000000) / 100.0;
        ASSERT_EQ(portable(cents), reference(cents));
        const double widened = double(float(cents * 1.1));
        ASSERT_EQ(portable(widened), reference(widened));
    }
#else
    GTEST_SKIP() << "this standard library has no to_chars for doubles; the texts above stand for it";
#endif
}
