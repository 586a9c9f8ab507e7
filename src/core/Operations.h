#pragma once
// The game's operations by name, as the console and outside checks call them. Every mechanic
// registers the operations it offers; an operation that returns a value answers it as JSON.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameController;

struct OpArg {
    bool isString = false;
    double number = 0;
    std::string text;
};

struct Operation {
    size_t minArgs = 0;
    size_t maxArgs = 0;
    std::string usage;  // argument names, for error answers
    std::function<std::optional<nlohmann::json>(GameController&, const std::vector<OpArg>&)> run;
};

const std::map<std::string, Operation>& gameOperations();

namespace operations {
// An operation of the controller without arguments or result.
Operation action(void (GameController::*member)());
// An argument that is a whole number from low to high, or nothing: what an int parameter may take.
std::optional<int> wholeNumber(const OpArg& a, int low, int high);
}  // namespace operations
