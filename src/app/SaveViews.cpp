#include "app/SaveViews.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "app/PanelLook.h"
#include "app/SaveExchange.h"
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "persist/SaveManager.h"
#include "platform/Paths.h"

namespace app {
namespace {

constexpr size_t kFilesShown = 8;

SaveManager* saves() {
    GameController* g = GameController::game();
    return g ? g->saveManager : nullptr;
}

// The newest exports in a directory, newest first.
std::vector<std::filesystem::path> exportsIn(const std::filesystem::path& dir) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            found.emplace_back(it->last_write_time(ec), it->path());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> files;
    for (size_t i = 0; i < found.size() && i < kFilesShown; ++i) files.push_back(found[i].second);
    return files;
}

// A summary's lines as label and value.
void summaryRows(const saved::GameSummary& s, int32_t artifacts) {
    const std::pair<const char*, std::string> rows[] = {
        {"Phase", s.phase},
        {"Clips", format::numberCruncher(s.clips, 2)},
        {"Game time", format::timeCruncher(s.seconds * 100)},
        {"World level", std::to_string(s.prestigeU + 1)},
        {"Simulation level", std::to_string(s.prestigeS + 1)},
        {"Artifacts collected", std::to_string(artifacts)},
    };
    if (!ImGui::BeginTable(
            "summary", 2,
            ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit))
        return;
    for (const auto& [label, value] : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(label);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(value.c_str());
    }
    ImGui::EndTable();
}

}  // namespace

void SaveViews::open(Mode mode) {
    framesDue_ = 3;
    mode_ = mode;
    message_.clear();
    done_ = false;
    incoming_.reset();
    asked_.reset();
    path_.fill('\0');
    if (mode == Mode::Export) {
        const std::string path = saved::defaultExportPath(dataDir_).string();
        std::strncpy(path_.data(), path.c_str(), path_.size() - 1);
    }
    files_ = exportsIn(saved::defaultExportDir(dataDir_));
    if (SaveManager* s = saves()) points_ = s->ListRestorePoints();
}

void SaveViews::dropFile(const std::filesystem::path& file) {
    open(Mode::Import);
    readImport(saved::readExportFile(file), file.string());
}

bool SaveViews::button(const char* label, const std::string& name) {
    const bool clicked = ImGui::Button(label);
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    controls_[name] = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    return clicked;
}

std::optional<Rect> SaveViews::control(std::string_view name) const {
    const auto it = controls_.find(name);
    if (it == controls_.end()) return std::nullopt;
    return it->second;
}

bool SaveViews::draw(const FontSet& fonts, float width, float height) {
    // A game handed over from outside (a pasted code, a file the browser read) is shown at once.
    if (auto in = takeIncoming()) {
        if (mode_ != Mode::Import) open(Mode::Import);
        readImport(in->read, in->from);
    }
    // A view whose contents change takes a frame or two to fit its window to them.
    const Mode mode = mode_;
    const bool asked = asked_.has_value(), incoming = incoming_.has_value();
    const std::string message = message_;
    if (framesDue_ > 0) --framesDue_;
    const float s = fonts.scale;
    PanelLook look(fonts);
    controls_.clear();
    ImGui::SetNextWindowPos({width / 2, height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({std::min(520 * s, width - 16 * s), 0},
                                        {width - 16 * s, height - 16 * s});
    const char* title = mode_ == Mode::Export   ? "Export save"
                        : mode_ == Mode::Import ? "Import save"
                                                : "Restore points";
    ImGui::Begin(title, nullptr, PanelLook::kPanel);
    ImGui::PushTextWrapPos(std::max(500 * s, ImGui::GetCursorPosX() + 500 * s));
    switch (mode_) {
        case Mode::Export:
            drawExport();
            break;
        case Mode::Import:
            drawImport(fonts);
            break;
        case Mode::RestorePoints:
            drawRestorePoints(fonts);
            break;
    }
    if (!message_.empty()) {
        ImGui::Spacing();
        ImGui::PushFont(fonts.pick(done_ ? Face::Regular : Face::Bold, 15 * s));
        ImGui::TextWrapped("%s", message_.c_str());
        ImGui::PopFont();
    }
    ImGui::Spacing();
    const bool close = button("Close (Esc)", "SaveViewClose");
    ImGui::PopTextWrapPos();
    ImGui::End();
    if (mode != mode_ || asked != asked_.has_value() || incoming != incoming_.has_value() ||
        message != message_)
        framesDue_ = 3;
    return !close;
}

// [SECTION] export --------------------------------------------------------------------------------

void SaveViews::drawExport() {
    ImGui::TextWrapped(
        "Your game, with its levels, artifacts and graphs, as one file to keep or take to another machine.");
    ImGui::Spacing();
    if (exchangeNamesFiles()) {
        ImGui::TextUnformatted("File:");
        ImGui::SetNextItemWidth(-1);
        ImGui::InputText("##exportpath", path_.data(), path_.size());
    }
    auto exported = [this]() -> std::optional<std::string> {
        SaveManager* s = saves();
        const saved::StoredGame game = s ? s->GameForExport() : saved::StoredGame{};
        if (game.values.empty()) {
            message_ = "There is no game to export yet.";
            done_ = false;
            return std::nullopt;
        }
        return saved::exportText(game, platform::wallClockTime());
    };
    auto tell = [this](const ExchangeTold& told) {
        done_ = told.done;
        message_ = told.message;
    };
    if (button(exchangeNamesFiles() ? "Export" : "Download", "ExportWrite"))
        if (const auto text = exported()) tell(deliverExport(path_.data(), *text));
    ImGui::SameLine();
    if (button(exchangeNamesFiles() ? "Copy as a code" : "Show as a code", "ExportCode"))
        if (const auto text = exported()) tell(offerCode(saved::exportCode(*text)));
}

// [SECTION] import --------------------------------------------------------------------------------

void SaveViews::readImport(const saved::ExportRead& read, std::string from) {
    incoming_.reset();
    done_ = false;
    if (!read.file) {
        message_ = from + " cannot be imported. " + read.problem;
        return;
    }
    SaveManager* s = saves();
    if (!s) {
        message_ = "No game is running to take it.";
        return;
    }
    // Checked as loading would check it, before the player is asked anything.
    const SaveManager::SlotCheck check = s->CheckGame(read.file->game);
    if (check.verdict == SaveManager::SlotCheck::Verdict::Newer) {
        message_ = from + " cannot be imported: it was saved by a newer Orvandel (" + check.problem + ").";
        return;
    }
    if (check.verdict == SaveManager::SlotCheck::Verdict::Unreadable ||
        !read.file->game.values.count(SaveManager::GetHasSaveGameKey(0))) {
        message_ =
            from + " cannot be imported: it holds no game this Orvandel can load (" + check.problem + ").";
        return;
    }
    incoming_ = read.file;
    incomingFrom_ = std::move(from);
    message_.clear();
}

void SaveViews::drawImport(const FontSet& fonts) {
    if (incoming_) {
        const saved::GameSummary summary = saved::summarize(incoming_->game);
        ImGui::TextWrapped("%s holds this game, exported %s by Orvandel %s:", incomingFrom_.c_str(),
                           incoming_->exported.c_str(), incoming_->version.c_str());
        summaryRows(summary, summary.artifacts);
        ImGui::Spacing();
        ImGui::PushFont(fonts.pick(Face::Bold, 15 * fonts.scale));
        ImGui::TextWrapped("It replaces the game you are playing, which is kept as a restore point first.");
        ImGui::PopFont();
        SaveManager* sm = saves();
        const std::string losses = sm ? sm->LostByImport(incoming_->game) : std::string();
        if (!losses.empty())
            ImGui::TextWrapped(
                "It would take away what lasts across games: %s, which the game it holds does not "
                "have. They are kept in the restore point.",
                losses.c_str());
        if (button("Cancel", "ImportCancel")) {
            incoming_.reset();
            return;
        }
        ImGui::SameLine();
        if (button(losses.empty() ? "Replace my game" : "Replace my game and lose them", "ImportConfirm")) {
            SaveManager* s = saves();
            const std::string problem =
                s ? s->Import(incoming_->game, true) : "No game is running to take it.";
            incoming_.reset();
            done_ = problem.empty();
            message_ = done_ ? "The imported game is yours now." : problem;
        }
        return;
    }
    ImGui::TextWrapped(
        "Choose a saved game to play instead of this one: an exported file, or a code. You are shown what "
        "it holds before anything changes. A file can also be dropped onto the window.");
    ImGui::Spacing();
    if (exchangeNamesFiles()) {
        for (size_t i = 0; i < files_.size(); ++i)
            if (button(files_[i].filename().c_str(), "ImportFile" + std::to_string(i)))
                readImport(saved::readExportFile(files_[i]), files_[i].string());
        ImGui::TextUnformatted("File:");
        ImGui::SetNextItemWidth(-1);
        ImGui::InputText("##importpath", path_.data(), path_.size());
        if (button("Read the file", "ImportRead"))
            readImport(saved::readExportFile(path_.data()), path_.data());
    } else if (button("Choose a file", "ImportRead")) {
        askForFile();
    }
    ImGui::SameLine();
    if (button("Paste a code", "ImportPaste")) askForCode();
}

// [SECTION] restore points ------------------------------------------------------------------------

void SaveViews::drawRestorePoints(const FontSet& fonts) {
    if (asked_) {
        ImGui::TextWrapped("Restore the game of %s (%s)?", asked_->when.c_str(), asked_->reason.c_str());
        summaryRows(asked_->summary, asked_->summary.artifacts);
        ImGui::Spacing();
        ImGui::PushFont(fonts.pick(Face::Bold, 15 * fonts.scale));
        ImGui::TextWrapped("It replaces the game you are playing, which is kept as a restore point first.");
        ImGui::PopFont();
        if (button("Cancel", "RestoreCancel")) asked_.reset();
        ImGui::SameLine();
        if (asked_ && button("Restore", "RestoreConfirm")) {
            SaveManager* s = saves();
            const std::string problem = s ? s->Restore(asked_->id) : "No game is running.";
            asked_.reset();
            done_ = problem.empty();
            message_ = done_ ? "The restored game is yours now." : problem;
            if (s) points_ = s->ListRestorePoints();
        }
        return;
    }
    ImGui::TextWrapped(
        "A restore point is made before every reset, change of universe, return on the map and import, "
        "and every ten minutes of play. The newest ten are kept, and the newest of each phase.");
    ImGui::Spacing();
    if (points_.empty()) {
        ImGui::TextUnformatted("There are no restore points yet.");
        return;
    }
    // The ones that cannot be read are named under the table, in words too long for its columns.
    const auto readable =
        std::count_if(points_.begin(), points_.end(), [](auto& p) { return p.problem.empty(); });
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
    // As high as its rows, up to eleven of them; the rest scroll.
    const float pad = 2 * ImGui::GetStyle().CellPadding.y;
    const float height = ImGui::GetTextLineHeight() + pad +
                         float(std::min<ptrdiff_t>(readable, 11)) * (ImGui::GetFrameHeight() + pad) + 2;
    if (readable > 0 && ImGui::BeginTable("points", 6, flags, {0, height})) {
        for (const char* heading : {"", "When", "Why", "Phase", "Clips", "Game time"})
            ImGui::TableSetupColumn(heading);
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableHeadersRow();
        for (const saved::RestorePointInfo& p : points_) {
            if (!p.problem.empty()) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::PushID(p.id);
            if (button("Restore", "RestorePoint" + std::to_string(p.id))) asked_ = p;
            ImGui::PopID();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(p.when.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(p.reason.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(p.summary.phase.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(format::numberCruncher(p.summary.clips, 2).c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(format::timeCruncher(p.summary.seconds * 100).c_str());
        }
        ImGui::EndTable();
    }
    for (const saved::RestorePointInfo& p : points_)
        if (!p.problem.empty())
            ImGui::TextWrapped("Restore point %d cannot be read: %s.", p.id, p.problem.c_str());
}

}  // namespace app
