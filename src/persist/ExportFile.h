#pragma once
// A saved game as a file of its own, for backups and for taking a game to another machine: one
// JSON object with the game's keys as the store holds them (records as their exact texts), the
// export's format, the version of the game that wrote it, when, and a checksum over all of it.
// The same file, in base64 behind "ORVANDEL:", is the text code a player can paste.
//
// Reading one trusts nothing: its size, shape, format, checksum and keys are looked at here, and
// the game it holds is then checked as loading checks a slot (SaveManager::CheckGame).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persist/StoredGame.h"

namespace saved {

// The shape of the file. Raise it when the shape changes; a file of a newer format is refused.
constexpr int32_t kExportFormat = 1;
// Four records at their limit, the graphs' history at its own and the escapes of their quotes.
constexpr size_t kMaxExportBytes = 32u << 20;
constexpr std::string_view kCodePrefix = "ORVANDEL:";

struct Export {
    StoredGame game;
    std::string version;   // of the Orvandel that wrote it
    std::string exported;  // when, in its local time
};

// The file's text.
std::string exportText(const StoredGame& game, const std::string& when);
// The text code of a file's text.
std::string exportCode(std::string_view fileText);

struct ExportRead {
    std::optional<Export> file;
    std::string problem;  // in plain words, when file is empty
};
// Reads an export file's text or a text code.
ExportRead readExport(std::string_view text);
// Reads the file at `path`; one larger than any export is not read at all.
ExportRead readExportFile(const std::filesystem::path& path);

// Writes the text to `path` whole or not at all (through a file beside it); what went wrong, or
// empty.
std::string writeExportFile(const std::filesystem::path& path, std::string_view text);

// Where an export goes unless the player says otherwise: the documents directory's Orvandel
// folder, or the data directory's exports/ where there is no documents directory.
std::filesystem::path defaultExportDir(const std::filesystem::path& dataDir);
// A name in it with the date and time.
std::filesystem::path defaultExportPath(const std::filesystem::path& dataDir);

}  // namespace saved
