#include "platform/Record.h"

namespace platform::record::detail {

std::string ReadError::text() const {
    std::string path;
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        if (!path.empty() && (*it)[0] != '[') path += '.';
        path += *it;
    }
    return path.empty() ? message : path + ": " + message;
}

bool fail(ReadError& error, std::string message) {
    error.message = std::move(message);
    return false;
}

// JSON has no NaN or infinities, so they travel as these three strings.
Json encodeDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool decodeDouble(const Json& j, double& out, ReadError& error) {
    switch (j.type()) {
        case Json::value_t::number_float:
            out = j.get_ref<const Json::number_float_t&>();
            return true;
        case Json::value_t::number_integer:
            out = static_cast<double>(j.get_ref<const Json::number_integer_t&>());
            return true;
        case Json::value_t::number_unsigned:
            out = static_cast<double>(j.get_ref<const Json::number_unsigned_t&>());
            return true;
        case Json::value_t::string: {
            const auto& text = j.get_ref<const std::string&>();
            if (text == "NaN")
                out = std::numeric_limits<double>::quiet_NaN();
            else if (text == "Infinity")
                out = std::numeric_limits<double>::infinity();
            else if (text == "-Infinity")
                out = -std::numeric_limits<double>::infinity();
            else
                return fail(error, "expected a number, got the string \"" + text.substr(0, 40) + "\"");
            return true;
        }
        default:
            return fail(error, "expected a number");
    }
}

bool decodeFloat(const Json& j, float& out, ReadError& error) {
    double wide = 0;
    if (!decodeDouble(j, wide, error)) return false;
    if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) {
        return fail(error, "number out of range for a float");
    }
    out = static_cast<float>(wide);  // a float written widened narrows back to itself
    return true;
}

bool decodeInt(const Json& j, int32_t& out, ReadError& error) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    switch (j.type()) {
        case Json::value_t::number_integer: {
            const int64_t value = j.get_ref<const Json::number_integer_t&>();
            if (value < kMin || value > kMax) return fail(error, "integer out of range");
            out = static_cast<int32_t>(value);
            return true;
        }
        case Json::value_t::number_unsigned: {
            const uint64_t value = j.get_ref<const Json::number_unsigned_t&>();
            if (value > static_cast<uint64_t>(kMax)) return fail(error, "integer out of range");
            out = static_cast<int32_t>(value);
            return true;
        }
        case Json::value_t::number_float: {
            const double value = j.get_ref<const Json::number_float_t&>();
            if (std::trunc(value) != value) return fail(error, "expected an integer, got a fraction");
            if (value < static_cast<double>(kMin) || value > static_cast<double>(kMax)) {
                return fail(error, "integer out of range");
            }
            out = static_cast<int32_t>(value);
            return true;
        }
        default:
            return fail(error, "expected an integer");
    }
}

}  // namespace platform::record::detail
