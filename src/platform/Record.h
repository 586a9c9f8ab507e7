#pragma once
// Records: structs that list their saved members, turned into JSON and back.
//
//   struct Chip {
//       double value = 0; bool active = false;
//       template <class V> void visitFields(V& v) { v("value", value); v("active", active); }
//   };
//
// Members may be double, float, int32_t, bool, std::string, a nested record, or a std::vector /
// std::array of any of these (an array reads at most N elements; the rest return to their
// default). Reading is all-or-nothing: a first pass checks every member present,
// a second assigns, so a save with one bad member changes nothing and needs no copy of the record.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::record {

struct ReadResult {
    bool ok = true;
    std::string error;  // names the member, e.g. "stocks[2].price: expected a number"
    explicit operator bool() const { return ok; }
};

namespace detail {

using Json = nlohmann::json;

struct AnyFieldVisitor {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
concept Visitable = requires(T& t, AnyFieldVisitor& v) {
    t.visitFields(v);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
constexpr bool kUnsupported = false;

// The leaf sets the message; each level on the way out adds its member name or index.
struct ReadError {
    std::string message;
    std::vector<std::string> trail;  // innermost first
    std::string text() const;
};

bool fail(ReadError& error, std::string message);
Json encodeDouble(double value);
bool decodeDouble(const Json& j, double& out, ReadError& error);
bool decodeFloat(const Json& j, float& out, ReadError& error);
bool decodeInt(const Json& j, int32_t& out, ReadError& error);

template <class T>
Json encode(const T& value);

template <Visitable R>
Json encodeFields(const R& record) {
    Json j = Json::object();
    auto& members = j.get_ref<Json::object_t&>();
    // Writing only reads the fields; visitFields is simply not declared const.
    auto writer = [&members](std::string_view name, const auto& field) {
        members.emplace(name, encode(field));
    };
    const_cast<R&>(record).visitFields(writer);
    return j;
}

template <class T>
Json encode(const T& value) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        return encodeDouble(value);
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        Json j = Json::array();
        auto& items = j.get_ref<Json::array_t&>();
        items.reserve(value.size());
        for (const typename T::value_type& item : value) items.push_back(encode(item));
        return j;
    } else if constexpr (Visitable<T>) {
        return encodeFields(value);
    } else {
        static_assert(kUnsupported<T>,
                      "a record member must be double, float, int32_t, bool, std::string, "
                      "a record, or a std::vector/std::array of those");
    }
}

template <Visitable R>
bool decodeFields(const Json& j, R& target, bool assign, ReadError& error);

// With assign false only checks j against the type of target, leaving target untouched.
template <class T>
bool decode(const Json& j, T& target, bool assign, ReadError& error) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, int32_t>) {
        T value{};
        bool ok;
        if constexpr (std::is_same_v<T, double>)
            ok = decodeDouble(j, value, error);
        else if constexpr (std::is_same_v<T, float>)
            ok = decodeFloat(j, value, error);
        else
            ok = decodeInt(j, value, error);
        if (ok && assign) target = value;
        return ok;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return fail(error, "expected true or false");
        if (assign) target = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return fail(error, "expected a string");
        if (assign) target = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        using Item = typename T::value_type;
        if (!j.is_array()) return fail(error, "expected an array");
        const auto& items = j.get_ref<const Json::array_t&>();
        if constexpr (IsArray<T>::value) {
            if (items.size() > target.size()) {
                return fail(error, "expected at most " + std::to_string(target.size()) + " elements");
            }
        }
        if (!assign) {
            Item probe{};  // checking never writes, so one element serves the whole list
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!decode(items[i], probe, false, error)) {
                    error.trail.push_back("[" + std::to_string(i) + "]");
                    return false;
                }
            }
            return true;
        }
        T fresh{};
        if constexpr (IsVector<T>::value) fresh.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item item{};
            if (!decode(items[i], item, true, error)) {
                error.trail.push_back("[" + std::to_string(i) + "]");
                return false;
            }
            if constexpr (IsVector<T>::value)
                fresh.push_back(std::move(item));
            else
                fresh[i] = std::move(item);
        }
        target = std::move(fresh);
        return true;
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) return fail(error, "expected an object");
        return decodeFields(j, target, assign, error);
    } else {
        static_assert(kUnsupported<T>,
                      "a record member must be double, float, int32_t, bool, std::string, "
                      "a record, or a std::vector/std::array of those");
    }
}

template <Visitable R>
bool decodeFields(const Json& j, R& target, bool assign, ReadError& error) {
    const auto& members = j.get_ref<const Json::object_t&>();
    bool ok = true;
    auto reader = [&](std::string_view name, auto& field) {
        if (!ok) return;
        const auto it = members.find(name);
        if (it == members.end()) return;  // absent: the field keeps its value
        ok = decode(it->second, field, assign, error);
        if (!ok) error.trail.emplace_back(name);
    };
    target.visitFields(reader);
    return ok;
}

}  // namespace detail

template <class R>
nlohmann::json toJson(const R& record) {
    static_assert(detail::Visitable<R>, "a record needs template <class V> void visitFields(V&)");
    return detail::encodeFields(record);
}

namespace detail {

// Writing goes straight to text, member by member in visiting order, without building a JSON
// tree: a save writes several records of hundreds of members many times a minute.
void appendNumber(std::string& out, double value);
void appendQuoted(std::string& out, std::string_view text);

template <class T>
void appendValue(std::string& out, const T& value);

template <Visitable R>
void appendFields(std::string& out, const R& record) {
    out += '{';
    bool first = true;
    auto writer = [&out, &first](std::string_view name, const auto& field) {
        if (!first) out += ',';
        first = false;
        appendQuoted(out, name);
        out += ':';
        appendValue(out, field);
    };
    // Writing only reads the fields; visitFields is simply not declared const.
    const_cast<R&>(record).visitFields(writer);
    out += '}';
}

template <class T>
void appendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        appendNumber(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendQuoted(out, value);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out += '[';
        bool first = true;
        for (const typename T::value_type& item : value) {
            if (!first) out += ',';
            first = false;
            appendValue(out, item);
        }
        out += ']';
    } else if constexpr (Visitable<T>) {
        appendFields(out, value);
    } else {
        static_assert(kUnsupported<T>,
                      "a record member must be double, float, int32_t, bool, std::string, "
                      "a record, or a std::vector/std::array of those");
    }
}

}  // namespace detail

// The record as compact JSON, members in visiting order. Strings that are not UTF-8 are written
// with U+FFFD in place of the bad bytes rather than failing.
template <class R>
void writeTo(std::string& out, const R& record) {
    static_assert(detail::Visitable<R>, "a record needs template <class V> void visitFields(V&)");
    out.clear();
    detail::appendFields(out, record);
}

template <class R>
std::string write(const R& record) {
    std::string out;
    writeTo(out, record);
    return out;
}

template <class R>
ReadResult readJson(const nlohmann::json& j, R& target) {
    static_assert(detail::Visitable<R>, "a record needs template <class V> void visitFields(V&)");
    if (!j.is_object()) return {false, "expected a JSON object at the top level"};
    try {
        detail::ReadError error;
        if (!detail::decodeFields(j, target, false, error) || !detail::decodeFields(j, target, true, error)) {
            return {false, error.text()};
        }
        return {};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

template <class R>
ReadResult read(std::string_view text, R& target) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return {false, std::string("invalid JSON: ") + e.what()};
    }
    return readJson(j, target);
}

// As read, for a record that names a few members of a larger one (a summary of a saved game): the
// text is checked whole, but only the top level's members of those names are built, which is many
// times cheaper for a long text.
template <class R>
ReadResult readPart(std::string_view text, R& target) {
    std::vector<std::string_view> names;
    auto collect = [&names](std::string_view name, auto&) { names.push_back(name); };
    target.visitFields(collect);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text, [&names](int depth, nlohmann::json::parse_event_t event,
                                                 nlohmann::json& parsed) {
            if (event != nlohmann::json::parse_event_t::key || depth != 1) return true;
            return std::find(names.begin(), names.end(), parsed.get_ref<const std::string&>()) != names.end();
        });
    } catch (const std::exception& e) {
        return {false, std::string("invalid JSON: ") + e.what()};
    }
    return readJson(j, target);
}

}  // namespace platform::record
