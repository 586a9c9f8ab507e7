#pragma once
// Fields and operations of the game by name, with values as a command line writes them: a bare
// number or word, or text in double quotes. The console and the window's scripts both use it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameController;

struct CommandValue {
    std::string text;
    bool quoted = false;
};

// A plain decimal number, `NaN`, `Infinity`, `-Infinity`, or `true`/`false` as 1/0.
std::optional<double> parseCommandNumber(const CommandValue& v);

// Numbers as JSON: whole values as integers, the rest exactly, non-finite ones by name.
nlohmann::json numberJson(double v);

// The field's value as JSON, or nothing when no field has that name.
std::optional<nlohmann::json> getFieldByName(GameController& g, std::string_view name);

struct FieldWrite {
    bool found = false;
    std::string error;  // why the value does not fit the field; empty when it was set
};
FieldWrite setFieldByName(GameController& g, std::string_view name, const CommandValue& value);

// Runs a game operation by name. Returns an error message, or empty when it ran; *answer gets
// what the operation returns, if anything.
std::string callOperationByName(GameController& g, const std::string& name,
                                const std::vector<CommandValue>& args, std::optional<nlohmann::json>* answer);
