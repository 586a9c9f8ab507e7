/*
 * The desktop's way of handing saved games over: files at a path the player names, and codes
 * through ImGui's clipboard.
 */
#include "app/SaveExchange.h"

#include <imgui.h>

namespace app {

bool exchangeNamesFiles() {
    return true;
}

ExchangeTold deliverExport(const std::filesystem::path& path, std::string_view text) {
    if (path.empty()) return {false, "Give the file a name."};
    const std::string problem = saved::writeExportFile(path, text);
    if (!problem.empty()) return {false, problem};
    return {true, "Your game is exported to " + path.string() + "."};
}

ExchangeTold offerCode(const std::string& code) {
    ImGui::SetClipboardText(code.c_str());
    return {true,
            "The code of your game is on the clipboard. Paste it into Import save on any Orvandel to play it "
            "there."};
}

void askForFile() {}

void askForCode() {
    const char* clip = ImGui::GetClipboardText();
    // GetClipboardText may give null, which is read as empty text. The result goes the way of
    // other incoming games, problem included.
    receiveIncoming({saved::readExport(clip ? clip : ""), "The pasted code"});
}

}  // namespace app
