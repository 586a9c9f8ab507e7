#include "app/GameAccess.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/GameController.h"
#include "core/Operations.h"

namespace app {
namespace {

std::optional<double> parseNumber(const ScriptToken& t) {
    if (t.quoted || t.text.empty()) return std::nullopt;
    const std::string& s = t.text;
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (s == "true") return 1.0;
    if (s == "false") return 0.0;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

struct Setter {
    const std::string& wanted;
    const ScriptToken& token;
    bool found = false;
    std::string error;

    bool is(const char* name) {
        if (found || wanted != name) return false;
        found = true;
        return true;
    }
    void operator()(const char* name, double& v, FieldKind) {
        if (!is(name)) return;
        if (auto n = parseNumber(token))
            v = *n;
        else
            error = "expected a number";
    }
    void operator()(const char* name, float& v, FieldKind) {
        if (!is(name)) return;
        if (auto n = parseNumber(token))
            v = float(*n);
        else
            error = "expected a number";
    }
    void operator()(const char* name, int32_t& v, FieldKind) {
        if (!is(name)) return;
        auto n = parseNumber(token);
        if (n && *n == std::floor(*n) && *n >= INT32_MIN && *n <= INT32_MAX)
            v = int32_t(*n);
        else
            error = "expected a whole number";
    }
    void operator()(const char* name, bool& v, FieldKind) {
        if (!is(name)) return;
        if (!token.quoted && (token.text == "true" || token.text == "1"))
            v = true;
        else if (!token.quoted && (token.text == "false" || token.text == "0"))
            v = false;
        else
            error = "expected true or false";
    }
    void operator()(const char* name, std::string& v, FieldKind) {
        if (!is(name)) return;
        if (token.quoted)
            v = token.text;
        else
            error = "expected a string in double quotes";
    }
    template <class List>
    void operator()(const char* name, List&, FieldKind) {
        if (is(name)) error = "a list cannot be set";
    }
};

}  // namespace

std::string callOperation(GameController& g, const std::string& name, const std::vector<ScriptToken>& tokens,
                          std::string* result) {
    const auto& ops = gameOperations();
    auto it = ops.find(name);
    if (it == ops.end()) return "unknown operation: " + name;
    const Operation& op = it->second;
    std::vector<OpArg> args;
    for (const ScriptToken& t : tokens) {
        OpArg a;
        a.text = t.text;
        a.isString = t.quoted;
        if (auto n = parseNumber(t)) a.number = *n;
        args.push_back(std::move(a));
    }
    if (args.size() < op.minArgs || args.size() > op.maxArgs)
        return "usage: call " + name + (op.usage.empty() ? "" : " " + op.usage);
    auto answer = op.run(g, args);
    if (answer && result) *result = answer->dump();
    return {};
}

std::string setField(GameController& g, const std::string& name, const ScriptToken& value) {
    Setter setter{name, value, false, {}};
    g.visitAllFields(setter);
    if (!setter.found) return "unknown field: " + name;
    return setter.error;
}

}  // namespace app
