#include "app/CostlyActions.h"

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/Project.h"

namespace app {
namespace {

std::string count(double n, const char* one, const char* many) {
    return format::formatWithCommas(n, 0) + " " + (n == 1 ? one : many);
}

std::string clips(double n) {
    return format::numberCruncher(n, 2) + (n == 1 ? " clip" : " clips");
}

Question takingApart(double level, double bill, const char* one, const char* many, const char* more = "") {
    return {"Take apart " + count(level, one, many) + "? You get back " + clips(bill) + "." + more,
            "Take apart"};
}

// The project of the shown box whose button `target` is.
const Project* projectOf(const GameController& g, const platform::ui::Object* target) {
    for (const Project* p : g.activeProjects)
        if (p->element == target) return p;
    return nullptr;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string playTime(const GameController& g) {
    return format::timeCruncher(g.ticks);
}

}  // namespace

std::optional<Question> costlyQuestion(const GameController& g, const platform::ui::Object* target) {
    if (!target) return std::nullopt;
    if (target == g.btnHarvesterRebootElement)
        return takingApart(g.harvesterLevel, g.harvesterBill, "harvester drone", "harvester drones");
    if (target == g.btnWireDroneRebootElement)
        return takingApart(g.wireDroneLevel, g.wireDroneBill, "wire drone", "wire drones");
    if (target == g.btnFactoryRebootElement)
        return takingApart(g.factoryLevel, g.factoryBill, "clip factory", "clip factories");
    if (target == g.btnFarmRebootElement)
        return takingApart(g.farmLevel, g.farmBill, "solar farm", "solar farms");
    if (target == g.btnBatteryRebootElement)
        return takingApart(g.batteryLevel, g.batteryBill, "battery", "batteries",
                           " The power they hold is lost with them.");
    const Project* p = projectOf(g, target);
    if (!p) return std::nullopt;
    const std::string& id = p->id;
    if (id == "projectButton147")
        return Question{
            "Accept exile? Refusing is no longer possible after this: the game ends when you leave "
            "for another universe, and its " +
                clips(g.clips) + " stay behind.",
            "Accept"};
    if (id == "projectButton148")
        return Question{
            "Reject the offer? There is no exile after this: " + count(g.probeCount, "probe", "probes") +
                ", " + count(g.factoryLevel, "factory", "factories") + " and " +
                count(g.harvesterLevel + g.wireDroneLevel, "drone", "drones") +
                " are taken apart, down to the last clip, and the game ends here.",
            "Reject"};
    if (id == "projectButton200" || id == "projectButton201" || id == "projectButton221" ||
        id == "projectButton222")
        return Question{"Leave for " + trimmed(p->title) +
                            "? The game you are playing ends for good, with its " + clips(g.clips) + " and " +
                            playTime(g) + " of play. Your levels and artifacts go with you.",
                        "Leave"};
    return std::nullopt;
}

}  // namespace app
