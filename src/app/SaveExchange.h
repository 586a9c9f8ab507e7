#pragma once
// How a saved game leaves the window and comes back in. On the desktop: a file whose path the
// player edits, and codes on the system's clipboard. In a browser, where the page can name no file
// on the device and read no clipboard unasked: a download, a file chosen with the browser's own
// chooser (or dropped onto the page), and codes shown in and pasted into a box of the page. What
// the browser hands over arrives in a later frame, through takeIncoming.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persist/ExportFile.h"

namespace app {

// The views show a path to edit, and the newest exports to pick, only where files are named.
bool exchangeNamesFiles();

// What the player is told after handing a game over; `done` when it went.
struct ExchangeTold {
    bool done = false;
    std::string message;
};
// The export's text as the file `path` (in a browser, a download under its file name).
ExchangeTold deliverExport(const std::filesystem::path& path, std::string_view text);
// An export's code, where the player can copy it from.
ExchangeTold offerCode(const std::string& code);

// A saved game come in for the import view: what it holds, and how the view names it.
struct Incoming {
    saved::ExportRead read;
    std::string from;
};
// Asks the player for a file to import (the browser's chooser; unused where files are named).
void askForFile();
// Asks for a code: the clipboard's at once on the desktop, the page's box in a browser.
void askForCode();
// Hands a game over to the import view (the page's hooks do, once the browser has read it).
void receiveIncoming(Incoming incoming);
bool incomingWaits();
std::optional<Incoming> takeIncoming();

}  // namespace app
