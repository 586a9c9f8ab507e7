/*
 * Passes a script's operation or field write to the by-name functions of the core and turns the
 * outcome into an error text, empty on success.
 */
#include "app/GameAccess.h"

#include "core/FieldAccess.h"

namespace app {

std::string callOperation(GameController& g, const std::string& name, const std::vector<ScriptToken>& tokens,
                          std::string* result) {
    std::optional<nlohmann::json> answer;
    const std::string problem = callOperationByName(g, name, tokens, &answer);
    // *result stays untouched on an error or when there is no answer.
    if (problem.empty() && answer && result) *result = answer->dump();
    return problem;
}

std::string setField(GameController& g, const std::string& name, const ScriptToken& value) {
    const FieldWrite written = setFieldByName(g, name, value);
    if (!written.found) return "unknown field: " + name;
    return written.error;
}

}  // namespace app
