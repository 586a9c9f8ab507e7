/*
 * Reads and writes game fields by name and runs named operations with arguments given as text.
 * Reading and writing each send a visitor over all the controller's fields; the type of the
 * matching field picks the overload that converts the value. Both directions share the number
 * rules of parseCommandNumber() and numberJson(), so the names given to non-finite values can be
 * read back in.
 */
#include "core/FieldAccess.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/GameController.h"
#include "core/Operations.h"

using nlohmann::json;

std::optional<double> parseCommandNumber(const CommandValue& v) {
    // Quotes make a value text even when it looks like a number: "5" in quotes is refused here.
    if (v.quoted) return std::nullopt;
    const std::string& s = v.text;
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (s == "true") return 1.0;
    if (s == "false") return 0.0;
    if (s.empty()) return std::nullopt;
    // Only plain decimal numbers: strtod would also take "nan", "inf" and hexadecimal forms.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The character test lets through malformed text such as 1-2, where strtod stops after the 1;
    // requiring the whole text to be used rejects it.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return d;
}

json numberJson(double v) {
    // JSON has no NaN or infinity, so these become strings spelled as parseCommandNumber() accepts
    // them.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Below 2^53 the cast to an integer is exact, so 3.0 is written as 3. Negative zero stays a
    // double because an integer would lose its sign.
    if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0 && !(v == 0 && std::signbit(v)))
        return json(static_cast<int64_t>(v));
    return json(v);
}

namespace {

// Visitor that keeps the value of the first field with the wanted name. The visit goes on after a
// match, so match() tests `value` before it compares names.
struct Getter {
    std::string_view wanted;
    std::optional<json> value;

    void operator()(const char* name, double& v, FieldKind) {
        match(name, [&] { return numberJson(v); });
    }
    // Widening shows the float's exact value: a field holding 0.1f reads as about 0.10000000149.
    void operator()(const char* name, float& v, FieldKind) {
        match(name, [&] { return numberJson(double(v)); });
    }
    void operator()(const char* name, DoubleList& v, FieldKind) {
        match(name, [&] {
            json a = json::array();
            for (double d : v) a.push_back(numberJson(d));
            return a;
        });
    }
    // Takes the types without an overload of their own; for double, float and DoubleList the plain
    // overloads win over this template.
    template <class T>
    void operator()(const char* name, T& v, FieldKind) {
        match(name, [&] { return json(v); });
    }
    template <class F>
    void match(const char* name, F make) {
        // The conversion comes as a callable so that it runs for the matching field alone, not for
        // every field visited.
        if (!value && wanted == name) value = make();
    }
};

// Visitor that writes the first field with the wanted name. It holds the value by reference, so
// the value must outlive the visit.
struct Setter {
    std::string_view wanted;
    const CommandValue& value;
    FieldWrite result;

    bool is(const char* name) {
        if (result.found || wanted != name) return false;
        // Marked before the value is checked, so a caller can tell an unknown name (not found)
        // from a value that does not fit (found, with an error). The field is left unchanged in
        // both cases.
        result.found = true;
        return true;
    }
    void operator()(const char* name, double& v, FieldKind) {
        if (!is(name)) return;
        if (auto n = parseCommandNumber(value))
            v = *n;
        else
            result.error = "expected a number";
    }
    void operator()(const char* name, float& v, FieldKind) {
        if (!is(name)) return;
        if (auto n = parseCommandNumber(value))
            v = float(*n);
        else
            result.error = "expected a number";
    }
    void operator()(const char* name, int32_t& v, FieldKind) {
        if (!is(name)) return;
        auto n = parseCommandNumber(value);
        // The range is tested before the cast, which would be undefined outside it. 2.5,
        // 2147483648 and infinity are refused, and NaN fails because it never equals itself;
        // `true` is stored as 1.
        if (n && *n == std::floor(*n) && *n >= INT32_MIN && *n <= INT32_MAX)
            v = int32_t(*n);
        else
            result.error = "expected a whole number";
    }
    void operator()(const char* name, bool& v, FieldKind) {
        if (!is(name)) return;
        // Compares the text instead of parsing a number, so 2 or 1.0 is refused rather than taken
        // as true.
        if (!value.quoted && (value.text == "true" || value.text == "1"))
            v = true;
        else if (!value.quoted && (value.text == "false" || value.text == "0"))
            v = false;
        else
            result.error = "expected true or false";
    }
    void operator()(const char* name, std::string& v, FieldKind) {
        if (!is(name)) return;
        if (value.quoted)
            v = value.text;
        else
            result.error = "expected a string in double quotes";
    }
    template <class List>
    void operator()(const char* name, List&, FieldKind) {
        if (is(name)) result.error = "a list cannot be set";
    }
};

}  // namespace

std::optional<json> getFieldByName(GameController& g, std::string_view name) {
    Getter getter{name, std::nullopt};
    g.visitAllFields(getter);
    return getter.value;
}

FieldWrite setFieldByName(GameController& g, std::string_view name, const CommandValue& value) {
    Setter setter{name, value, {}};
    g.visitAllFields(setter);
    return setter.result;
}

std::string callOperationByName(GameController& g, const std::string& name,
                                const std::vector<CommandValue>& values, std::optional<json>* answer) {
    const auto& ops = gameOperations();
    auto it = ops.find(name);
    if (it == ops.end()) return "unknown operation: " + name;
    const Operation& op = it->second;
    std::vector<OpArg> args;
    for (const CommandValue& v : values) {
        OpArg a;
        a.text = v.text;
        a.isString = v.quoted;
        // Text that is no number leaves `number` as OpArg initialises it; the operation still gets
        // the text and whether it was quoted.
        if (auto n = parseCommandNumber(v)) a.number = *n;
        args.push_back(std::move(a));
    }
    // Checked before the run, so an operation can count on at least minArgs entries. On this
    // return and the one for an unknown name, *answer is left as it was.
    if (args.size() < op.minArgs || args.size() > op.maxArgs)
        return "usage: call " + name + (op.usage.empty() ? "" : " " + op.usage);
    auto result = op.run(g, args);
    // Floating results go through the same form as fields: 3.0 is answered as 3, and NaN by name.
    if (result && result->is_number_float()) result = numberJson(result->get<double>());
    if (answer) *answer = std::move(result);
    return {};
}
