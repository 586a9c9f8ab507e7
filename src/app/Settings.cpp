/*
 * Turns the settings into JSON text and back, and moves that text to and from disk. load reads the
 * whole file and hands it to fromJson, which starts from the defaults and lets a Reader overwrite
 * a field only when the value has the right type and range. Refused keys gather in the Reader and
 * come out as one warning. save writes what toJson gives. The key strings in fromJson and toJson
 * have to match by hand: one spelled differently on either side loses its value at the next load
 * without a warning.
 */
#include "app/Settings.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "format/Notation.h"
#include "platform/Paths.h"

namespace app {
namespace {

using nlohmann::json;

// The limits are inclusive: a windowWidth of 200 is kept, while 199 is noted and leaves the
// default 1280.
constexpr int kMinWindow = 200;
constexpr int kMaxWindow = 16384;
constexpr int kMaxCoordinate = 100000;

// Holds the parsed object by reference, so it must not outlive it. Each reading method tests
// contains first, because operator[] on a const json requires the key to exist; an absent key is
// therefore no error and is not noted.
struct Reader {
    const json& j;
    std::string ignored;

    void note(const char* key) {
        if (!ignored.empty()) ignored += ", ";
        ignored += key;
    }
    void whole(const char* key, int& out, int lo, int hi) {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // Compared in 64 bits before narrowing: cut to an int first, 4294967496 would become 200
        // and pass as a window width. A number written as 800.0 is a float and is refused.
        if (v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi)
            out = int(v.get<int64_t>());
        else
            note(key);
    }
    // Learns from the growth of ignored whether the inner call refused the value, so a refused
    // position leaves the optional empty instead of setting it to 0.
    void whole(const char* key, std::optional<int>& out, int lo, int hi) {
        if (!j.contains(key)) return;
        int value = 0;
        const size_t before = ignored.size();
        whole(key, value, lo, hi);
        if (ignored.size() == before) out = value;
    }
    void flag(const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (j[key].is_boolean())
            out = j[key].get<bool>();
        else
            note(key);
    }
    void number(const char* key, double& out, double lo, double hi) {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // is_number takes integers too, so a musicVolume written as 1 is accepted.
        if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi)
            out = v.get<double>();
        else
            note(key);
    }
    void text(const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (j[key].is_string() && !j[key].get<std::string>().empty())
            out = j[key].get<std::string>();
        else
            note(key);
    }
};

}  // namespace

std::filesystem::path Settings::defaultPath() {
    return platform::defaultConfigDir() / "settings.json";
}

Settings Settings::fromJson(const std::string& text, std::string* warning) {
    Settings s;
    // The last argument turns exceptions off; broken text comes back as a discarded value, tested
    // next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (warning) *warning = "settings are not a JSON object; using defaults";
        return s;
    }
    Reader r{j, {}};
    r.whole("windowX", s.windowX, -kMaxCoordinate, kMaxCoordinate);
    r.whole("windowY", s.windowY, -kMaxCoordinate, kMaxCoordinate);
    r.whole("windowWidth", s.windowWidth, kMinWindow, kMaxWindow);
    r.whole("windowHeight", s.windowHeight, kMinWindow, kMaxWindow);
    r.flag("maximized", s.maximized);
    r.flag("fullscreen", s.fullscreen);
    // Zero is taken before the range check, so it stays valid whatever the smallest percentage is.
    if (j.contains("uiScalePercent") && j["uiScalePercent"] == 0) {
        s.uiScalePercent = 0;
    } else {
        r.whole("uiScalePercent", s.uiScalePercent, kMinScalePercent, kMaxScalePercent);
    }
    r.number("maxFrameSeconds", s.maxFrameSeconds, 0.01, 10.0);
    r.text("fontRegular", s.fontRegular);
    r.text("fontBold", s.fontBold);
    r.text("fontMono", s.fontMono);
    r.text("fontMonoBold", s.fontMonoBold);
    r.flag("highContrast", s.highContrast);
    r.flag("reducedMotion", s.reducedMotion);
    r.flag("colourBlindBattle", s.colourBlindBattle);
    r.flag("askBeforeCostly", s.askBeforeCostly);
    r.number("musicVolume", s.musicVolume, 0.0, 1.0);
    if (j.contains("numberNotation")) {
        if (j["numberNotation"].is_string() && format::notationNamed(j["numberNotation"].get<std::string>()))
            s.numberNotation = j["numberNotation"].get<std::string>();
        else
            r.note("numberNotation");
    }
    // One bad value does not spoil the rest: a windowWidth of 50 and a maximized of "yes" give
    // "windowWidth, maximized" here, and the other keys still apply.
    if (warning && !r.ignored.empty()) *warning = "ignored settings with unusable values: " + r.ignored;
    return s;
}

Settings Settings::load(const std::filesystem::path& path, std::string* warning) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives defaults without a warning; an empty one goes on to
    // fromJson and does warn.
    if (!in) return Settings{};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return fromJson(buffer.str(), warning);
}

std::string Settings::toJson() const {
    json j;
    // Left out when unset, so that loading finds no key and the position stays empty.
    if (windowX) j["windowX"] = *windowX;
    if (windowY) j["windowY"] = *windowY;
    j["windowWidth"] = windowWidth;
    j["windowHeight"] = windowHeight;
    j["maximized"] = maximized;
    j["fullscreen"] = fullscreen;
    j["uiScalePercent"] = uiScalePercent;
    j["maxFrameSeconds"] = maxFrameSeconds;
    j["fontRegular"] = fontRegular;
    j["fontBold"] = fontBold;
    j["fontMono"] = fontMono;
    j["fontMonoBold"] = fontMonoBold;
    j["highContrast"] = highContrast;
    j["reducedMotion"] = reducedMotion;
    j["colourBlindBattle"] = colourBlindBattle;
    j["askBeforeCostly"] = askBeforeCostly;
    j["musicVolume"] = musicVolume;
    j["numberNotation"] = numberNotation;
    return j.dump(2) + "\n";
}

bool Settings::save(const std::filesystem::path& path, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The name lies beside the target, so the rename stays in one directory, and the process id
    // keeps two running copies from writing the same temporary file.
    const auto temporary = path.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toJson();
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the old file is replaced.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the remove below, which overwrites ec.
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace app
