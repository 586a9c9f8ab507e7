#pragma once
// A summary held against its checked-in golden file in tests/data. With ORVANDEL_UPDATE_GOLDEN=1
// the file is written anew instead, for a deliberate change, and there is nothing to compare.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The golden file's text; none when it was just written anew.
inline std::optional<std::string> goldenText(const std::string& file, const std::string& actual) {
    const std::string path = std::string(ORVANDEL_TEST_DATA_DIR) + "/" + file;
    if (const char* update = std::getenv("ORVANDEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << actual;
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) ADD_FAILURE() << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    return expected.str();
}
