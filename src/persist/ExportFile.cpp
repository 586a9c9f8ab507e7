/*
 * Turns a stored game into checksummed JSON text or a pasteable code, and turns either back into a
 * game or a refusal in plain words. Export runs from exportText to exportCode or writeExportFile.
 * Import runs from readExportFile, or straight from pasted text, into readExport, which goes from
 * cheap tests to costly ones: size, shape, parsing, format, checksum and then the keys one by one.
 * Both directions take the checksum over checkedText, so a change there makes earlier exports
 * unreadable. Failures come back as texts, and the first one found ends the work.
 */
#include "persist/ExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "persist/LoadChecks.h"
#include "platform/Base64.h"
#include "platform/Paths.h"

namespace saved {
namespace {

using nlohmann::json;

constexpr std::string_view kGameName = "Orvandel";
// The file is an object of a few members, one of which holds the game's keys.
constexpr size_t kMaxFileDepth = 2;
// Compared with the count from shapeOf, which is a little above the number of keys: a file with
// six members and ten keys counts as 17.
constexpr size_t kMaxFileValues = 10000;

// FNV-1a: enough to tell a damaged file, which is all a checksum here is for.
std::string checksumOf(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    // The bytes must be unsigned: a signed char above 127 would be sign-extended and flip the
    // upper bits of the hash as well. The multiplication is meant to wrap at 64 bits.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen digits and the closing zero; the format pads with zeros, so the length never varies.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("fnv1a64:") + hex;
}

// Bytes that are not UTF-8 (which no record the game writes holds) become U+FFFD rather than
// failing the export.
constexpr auto kReplace = json::error_handler_t::replace;

// Everything but the checksum, as one canonical text: members in name order, no spaces.
std::string checkedText(const json& file) {
    // The checksum member is absent when exporting and present when reading; erasing it from a
    // copy gives both the same text and leaves the caller's object whole. Spacing and member order
    // in the file therefore do not affect the checksum.
    json copy = file;
    copy.erase("checksum");
    return copy.dump(-1, ' ', false, kReplace);
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

ExportRead refuse(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// A text code back to the file's text; whitespace (a code wrapped by a mail or a chat) is dropped.
std::optional<std::string> decodeCode(std::string_view code) {
    std::string digits;
    digits.reserve(code.size());
    for (const char c : code)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    std::vector<uint8_t> bytes;
    if (!platform::decodeBase64(digits, bytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

// A JSON number that is a whole number the store can hold.
std::optional<int32_t> wholeNumber(const json& value) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    // The parser keeps non-negative whole numbers as unsigned, so they are tested first; read as
    // signed, 18446744073709551615 could pass for -1. 2147483647 is accepted, 2147483648 is not,
    // and 5.0 is no whole number here.
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        return n <= uint64_t(high) ? std::optional<int32_t>(int32_t(n)) : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t n = value.get<int64_t>();
    return n >= low && n <= high ? std::optional<int32_t>(int32_t(n)) : std::nullopt;
}

}  // namespace

std::string exportText(const StoredGame& game, const std::string& when) {
    json keys = json::object();
    for (const auto& [key, value] : game.values) {
        // The kind of the JSON value is the only mark of the stored type: readExport turns numbers
        // back into int32_t and texts into strings.
        if (const auto* n = std::get_if<int32_t>(&value))
            keys[key] = *n;
        else
            keys[key] = std::get<std::string>(value);
    }
    json file = {{"game", kGameName},
                 {"format", kExportFormat},
                 {"version", ORVANDEL_VERSION},
                 {"exported", when},
                 {"keys", std::move(keys)}};
    file["checksum"] = checksumOf(checkedText(file));
    return file.dump(1, ' ', false, kReplace) + "\n";
}

std::string exportCode(std::string_view fileText) {
    std::string code(kCodePrefix);
    platform::appendBase64(code, reinterpret_cast<const uint8_t*>(fileText.data()), fileText.size());
    return code;
}

ExportRead readExport(std::string_view input) {
    // Base64 makes four characters of three bytes, so the code of a 32 MiB file takes about 43 MiB
    // before any line breaks. The file's own limit is applied below, once a code is decoded.
    if (input.size() > kMaxExportBytes * 2)
        return refuse("It is larger than any saved game Orvandel exports.");
    std::string text = trimmed(input);
    if (text.starts_with(kCodePrefix)) {
        auto decoded = decodeCode(std::string_view(text).substr(kCodePrefix.size()));
        if (!decoded) return refuse("The code is damaged: it is not all of a code Orvandel made.");
        text = std::move(*decoded);
    } else if (!text.starts_with("{")) {
        return refuse("This is neither a saved game exported by Orvandel nor a code of one.");
    }
    if (text.size() > kMaxExportBytes) return refuse("It is larger than any saved game Orvandel exports.");
    // Measured before parsing, so that deep nesting or a flood of values is refused before a tree
    // is built for it. Brackets inside a record's text do not count, as shapeOf skips strings.
    const JsonShape shape = shapeOf(text);
    if (shape.depth > kMaxFileDepth || shape.values > kMaxFileValues)
        return refuse("It is not a saved game exported by Orvandel: its contents are shaped otherwise.");
    json file;
    try {
        file = json::parse(text);
    } catch (const std::exception&) {
        return refuse("It is damaged: it breaks off or is not a saved game exported by Orvandel.");
    }
    // The order matters: contains comes before each lookup, because [] on a missing name would add
    // a null member to the file.
    if (!file.is_object() || !file.contains("game") || file["game"] != std::string(kGameName) ||
        !file.contains("format") || !file["format"].is_number_integer())
        return refuse("It is not a saved game exported by Orvandel.");
    const std::optional<int32_t> format = wholeNumber(file["format"]);
    if (!format || *format < 1) return refuse("It is not a saved game exported by Orvandel.");
    // Tested ahead of the checksum, so a newer format that computes its checksum differently still
    // gets this message and not one about damage.
    if (*format > kExportFormat)
        return refuse("It was exported by a newer Orvandel (export format " + std::to_string(*format) +
                      "; this Orvandel reads format " + std::to_string(kExportFormat) +
                      " and older). Import it with that version, or a later one.");
    const json* checksum = file.contains("checksum") ? &file["checksum"] : nullptr;
    try {
        if (!checksum || !checksum->is_string() ||
            checksum->get<std::string>() != checksumOf(checkedText(file)))
            return refuse("It is damaged: its checksum does not match what it holds.");
    } catch (const std::exception&) {
        return refuse("It is damaged: it holds text that is not UTF-8.");
    }

    Export result;
    for (const char* member : {"version", "exported"})
        if (!file.contains(member) || !file[member].is_string())
            return refuse(
                "It is not a saved game exported by Orvandel: it does not say when and by which "
                "version.");
    result.version = file["version"].get<std::string>();
    result.exported = file["exported"].get<std::string>();
    if (!file.contains("keys") || !file["keys"].is_object()) return refuse("It holds no saved game.");
    // One bad entry refuses the whole file; no part of a game is handed back. 3.5, true, null and
    // 3000000000 all fail, being neither an int32_t nor a text.
    for (const auto& [key, value] : file["keys"].items()) {
        if (!isGameKey(key)) return refuse("It holds a value no Orvandel saves (" + key.substr(0, 64) + ").");
        if (const auto n = wholeNumber(value))
            result.game.values.emplace(key, *n);
        else if (value.is_string())
            result.game.values.emplace(key, value.get<std::string>());
        else
            return refuse("It holds a value no Orvandel saves (" + key +
                          " is neither a whole number nor a text).");
    }
    return {std::move(result), {}};
}

ExportRead readExportFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Testing for a regular file first also keeps a directory or a pipe from being opened; opening
    // a pipe could wait forever.
    if (!std::filesystem::is_regular_file(path, ec))
        return refuse(path.string() +
                      (std::filesystem::exists(path, ec) ? " is not a file." : " does not exist."));
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(path.string() + " cannot be read: " + std::strerror(errno) + ".");
    // Read in pieces to one byte past the limit, so that a file that is larger, or grows while it
    // is read, is refused without ever being held whole.
    std::string text;
    char piece[1 << 16];
    // The last, short piece makes read fail though it delivered bytes, so gcount decides: 100000
    // bytes arrive as 65536, then 34464, then 0, which ends the loop.
    while (text.size() <= kMaxExportBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, size_t(in.gcount()));
    if (text.size() > kMaxExportBytes) return refuse("It is larger than any saved game Orvandel exports.");
    return readExport(text);
}

std::string writeExportFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    // The error is not looked at here, since a directory that could not be made shows up when the
    // open below fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The same directory means the same file system, which rename needs to put the file in place
    // in one step.
    const std::filesystem::path part = path.string() + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return part.string() + " cannot be written: " + std::strerror(errno);
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from done; one interrupted
        // by a signal is tried again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    // fsync comes before the rename, so that the final name does not point at data that has yet to
    // reach the disk. The error is kept now because close may overwrite errno.
    const int error = done == text.size() ? (::fsync(fd) == 0 ? 0 : errno) : errno;
    ::close(fd);
    // Until the rename succeeds, an earlier export at this path stays as it was; after it, the new
    // text has replaced it.
    if (done == text.size() && error == 0 && std::rename(part.c_str(), path.c_str()) == 0) return {};
    // An error of 0 means the rename failed, and errno still tells why; the text is taken before
    // unlink can change it.
    const std::string why = std::strerror(error != 0 ? error : errno);
    ::unlink(part.c_str());
    return path.string() + " cannot be written: " + why;
}

// Only names the directory; writeExportFile creates it when it is missing.
std::filesystem::path defaultExportDir(const std::filesystem::path& dataDir) {
    if (const auto documents = platform::documentsDir()) return *documents / "Orvandel";
    return dataDir / "exports";
}

std::filesystem::path defaultExportPath(const std::filesystem::path& dataDir) {
    return defaultExportDir(dataDir) / ("orvandel-" + platform::wallClockStamp() + ".json");
}

}  // namespace saved
