#include "app/ErrorReport.h"

#include <cstdio>
#include <ctime>

#include "app/PanelLook.h"
#include "app/ViewWindow.h"

namespace app {
namespace {

std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

// [SECTION] the log file ---------------------------------------------------------------------------

LogFile::LogFile(std::filesystem::path path, uintmax_t limit) : path_(std::move(path)), limit_(limit) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "a");
    if (file_) size_ = std::filesystem::file_size(path_, ec);
    // file_size returns the largest possible value on failure, which must not stay as the size.
    if (ec) size_ = 0;
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

bool LogFile::open() const {
    // Locked because a write on another thread may be rotating, which closes and replaces file_.
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void LogFile::write(const LogEntry& entry) {
    // The message is written as it stands, never as a format.
    std::string line = now() + " " + entry.logCondition + "\n";
    if (entry.IsError() && !entry.logStack.empty())
        line += entry.logStack + (entry.logStack.back() == '\n' ? "" : "\n");
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // Checked before writing, so the file passes the limit only when a single line is longer than
    // it. With a limit of 1048576, a size of 1048500 and a line of 100 bytes, the file is rotated
    // and the new one holds 100. An empty file is never rotated.
    if (size_ > 0 && size_ + line.size() > limit_) rotate();
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per entry, so that a crash does not lose lines still in the stdio buffer.
    std::fflush(file_);
    size_ += line.size();
}

// Called with mutex_ held and file_ open; it must not lock again, as std::mutex is not recursive.
// The rename replaces an older ".1" file.
void LogFile::rotate() {
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    // If the rename failed, the old lines are still under this name, so the file is appended to
    // instead of emptied.
    file_ = std::fopen(path_.c_str(), ec ? "a" : "w");
    size_ = 0;
    if (file_ && ec) size_ = std::filesystem::file_size(path_, ec);
}

// [SECTION] the report -------------------------------------------------------------------------------

ErrorReport::ErrorReport(const std::filesystem::path& dataDir)
    : file_(dataDir / "orvandel.log"), handler_([this](const LogEntry& e) { file_.write(e); }) {}

void ErrorReport::update() {
    // The version is read before the contents: something captured in between is then picked up by
    // the next call instead of being missed.
    const uint64_t version = handler_.version();
    if (version == seen_) return;
    seen_ = version;
    errorOccurred_ = handler_.errorOccurred();
    debugText_ = handler_.debugText();
}

std::string ErrorReport::reportText() const {
    std::string text = "Orvandel " ORVANDEL_VERSION "\n";
    if (crashReport_)
        text += "The last run stopped unexpectedly; its crash report is " + crashReport_->string() + "\n";
    if (errorOccurred_) text += debugText_ + "\n";
    text += "The whole log: " + file_.path().string() + "\n";
    return text;
}

bool ErrorReport::drawMark(const FontSet& fonts, float width, float height) {
    if (!errorOccurred_ && !crashReport_) return false;
    const float s = fonts.scale;
    PanelLook look(fonts);
    // The pivot {1, 1} pins the window's lower right corner, so it grows up and left: at scale 1
    // in 1280 × 720 the corner is at 1272, 712.
    ImGui::SetNextWindowPos({width - 8 * s, height - 8 * s}, ImGuiCond_Always, {1, 1});
    ImGui::Begin("##errormark", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    const bool clicked = ImGui::SmallButton("\xE2\x9A\xA0 Error report");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Something went wrong: see what, and copy it for a bug report");
    ImGui::End();
    return clicked;
}

bool ErrorReport::drawPanel(const FontSet& fonts, float width, float height, float& scroll,
                            ViewPlace& place) {
    const float s = fonts.scale;
    bool open = true;
    PanelLook look(fonts);
    ViewWindow view("Error report", fonts, width, height, 720, scroll, place);
    if (crashReport_) {
        viewText(fonts,
                 "Orvandel stopped unexpectedly the last time it ran. What it could write about it is in:");
        viewText(fonts, crashReport_->string());
        ImGui::Spacing();
    }
    if (errorOccurred_) {
        viewText(fonts, "The game logged an error. It goes on playing; this report helps to find the cause.");
        // The trace keeps its lines as written, in a box of its own that scrolls both ways.
        ImGui::BeginChild("trace", {0, std::min(height * 0.5f, 320 * s)}, true,
                          ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::PushFont(fonts.pick(Face::Mono, 13 * s));
        ImGui::TextUnformatted(debugText_.c_str() + (debugText_.starts_with("\n") ? 1 : 0));
        ImGui::PopFont();
        ImGui::EndChild();
    }
    viewText(fonts, "Every line of the log is kept in " + file_.path().string());
    if (ImGui::Button("Copy to clipboard")) ImGui::SetClipboardText(reportText().c_str());
    sameLineIfFits(buttonWidth("Close (Esc)"));
    if (ImGui::Button("Close (Esc)")) open = false;
    return open;
}

}  // namespace app
