#include "PriceTag.h"

#include <cctype>
#include <string>

namespace {

// The number at the front of `s` with its thousands separators; `s` moves past it.
double leadingNumber(std::string_view& s) {
    std::string digits;
    size_t i = 0;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ',' || s[i] == '.')) {
        if (s[i] != ',') digits += s[i];
        ++i;
    }
    s.remove_prefix(i);
    return digits.empty() ? 0 : std::stod(digits);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '(')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == ')')) s.remove_suffix(1);
    return s;
}

}  // namespace

Price readPriceTag(std::string_view tag) {
    Price price;
    std::string_view rest = trim(tag);
    while (!rest.empty()) {
        // Parts are separated by ", " - a comma followed by a space, never a thousands separator.
        const size_t end = rest.find(", ");
        std::string_view part = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        if (!part.empty() && part.front() == '$') {
            part.remove_prefix(1);
            price.funds += leadingNumber(part);
            continue;
        }
        const double n = leadingNumber(part);
        part = trim(part);
        if (part == "ops")
            price.ops += n;
        else if (part == "creat")
            price.creativity += n;
        else if (part == "yomi")
            price.yomi += n;
        else if (part == "trust")
            price.trust += n;
    }
    return price;
}
