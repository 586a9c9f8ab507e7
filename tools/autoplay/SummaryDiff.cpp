/*
 * Walks two JSON values side by side and collects a text line for each place where they part.
 * Objects are matched by key and arrays by index, and each recursive call gets a longer path, so a
 * leaf can name itself in full. A parent appends its children's lines to its own, and an empty
 * result means the two values agree.
 */
#include "SummaryDiff.h"

using nlohmann::json;

namespace {

std::string shown(const json& v) {
    // The replace handler stands in for broken UTF-8, on which dump would otherwise throw.
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// "projects" and "time" join to "projects.time"; a top-level key stands alone, without a leading
// dot.
std::string at(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

}  // namespace

std::vector<std::string> summaryDifferences(const json& expected, const json& actual,
                                            const std::string& path) {
    std::vector<std::string> out;
    auto add = [&](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
    const std::string name = path.empty() ? "(summary)" : path;
    if (expected.is_object() && actual.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            // A key holding null still counts as present, so null against an absent key is a
            // difference.
            if (!actual.contains(key))
                out.push_back(at(path, key) + ": expected " + shown(value) + ", missing");
            else
                add(summaryDifferences(value, actual[key], at(path, key)));
        }
        for (const auto& [key, value] : actual.items())
            if (!expected.contains(key)) out.push_back(at(path, key) + ": not expected, got " + shown(value));
        return out;
    }
    if (expected.is_array() && actual.is_array()) {
        // Lengths 3 and 5 give common = 3: indices 0 to 2 are compared, then 3 and 4 are reported
        // as not expected.
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common; ++i)
            add(summaryDifferences(expected[i], actual[i], path + "[" + std::to_string(i) + "]"));
        for (size_t i = common; i < expected.size(); ++i)
            out.push_back(path + "[" + std::to_string(i) + "]: expected " + shown(expected[i]) + ", missing");
        for (size_t i = common; i < actual.size(); ++i)
            out.push_back(path + "[" + std::to_string(i) + "]: not expected, got " + shown(actual[i]));
        return out;
    }
    // Numbers compare by value, so 3 and 3.0 are the same; anything else by kind and value.
    const bool same = expected.is_number() && actual.is_number()
                          ? expected.get<double>() == actual.get<double>()
                          : expected == actual;
    // Values of different kinds, such as an object against an array, also end here and are printed
    // whole.
    if (!same) out.push_back(name + ": expected " + shown(expected) + ", got " + shown(actual));
    return out;
}
