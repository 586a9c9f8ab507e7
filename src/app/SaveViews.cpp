/*
 * Draws three views of the saved games, export, import and restore points, and passes the player's
 * choice on to the SaveManager. open picks the view and clears what the last one left; draw then
 * shows the body for mode_ in each frame. Import and restore take two steps: a choice fills
 * incoming_ or asked_, the view then shows that game's summary beside a Cancel button, and a
 * second button carries it out. The outcome goes into message_ and done_, which draw prints under
 * the body.
 */
#include "app/SaveViews.h"

#include <imgui.h>

#include <algorithm>
#include <array>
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

// Null while there is no game or the game has no manager, so callers test it before each use.
SaveManager* saves() {
    GameController* g = GameController::game();
    return g ? g->saveManager : nullptr;
}

// The newest exports in a directory, newest first.
std::vector<std::filesystem::path> exportsIn(const std::filesystem::path& dir) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    // Errors land in ec instead of being thrown, so a directory that does not exist gives an empty
    // list. increment sets ec afresh, so a failed check of one file does not end the loop.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            found.emplace_back(it->last_write_time(ec), it->path());
    // Sorted before the cut below, so that with twelve exports found the eight newest stay and the
    // four oldest are dropped.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> files;
    for (size_t i = 0; i < found.size() && i < kFilesShown; ++i) files.push_back(found[i].second);
    return files;
}

// A summary's lines as label and value: side by side where both fit, else the label above.
void summaryRows(const FontSet& fonts, const saved::GameSummary& s, int32_t artifacts) {
    // The stored levels count from zero: a prestigeU of 0 is shown as world level 1.
    const std::pair<const char*, std::string> rows[] = {
        {"Phase", s.phase},
        {"Clips", format::numberCruncher(s.clips, 2)},
        {"Game time", format::timeCruncher(s.seconds * 100)},
        {"World level", std::to_string(s.prestigeU + 1)},
        {"Simulation level", std::to_string(s.prestigeS + 1)},
        {"Artifacts collected", std::to_string(artifacts)},
    };
    float labels = 0, values = 0;
    for (const auto& [label, value] : rows) {
        labels = std::max(labels, ImGui::CalcTextSize(label).x);
        values = std::max(values, ImGui::CalcTextSize(value.c_str()).x);
    }
    // Two columns with padding on both sides make four paddings. With labels 120 wide, values 90
    // and a padding of 4, the table needs 226; in a view 200 wide the rows are stacked instead.
    const float pad = 4 * ImGui::GetStyle().CellPadding.x;
    if (labels + values + pad > ImGui::GetContentRegionAvail().x) {
        for (const auto& [label, value] : rows) {
            viewText(fonts, label, Face::Bold);
            viewText(fonts, value, Face::Regular, 16 * fonts.scale);
        }
        return;
    }
    // EndTable may be called only when BeginTable returned true, hence the early return.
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
    // Zeroing the whole buffer matters for the copy below: strncpy writes at most size - 1
    // characters, so the last byte stays zero and even a path that is cut short is terminated. For
    // import the field starts empty.
    path_.fill('\0');
    if (mode == Mode::Export) {
        const std::string path = saved::defaultExportPath(dataDir_).string();
        std::strncpy(path_.data(), path.c_str(), path_.size() - 1);
    }
    // The directory and the restore points are read here, when the view opens, and not in every
    // frame.
    files_ = exportsIn(saved::defaultExportDir(dataDir_));
    if (SaveManager* s = saves()) points_ = s->ListRestorePoints();
}

void SaveViews::dropFile(const std::filesystem::path& file) {
    // open comes first because it clears message_ and incoming_, which readImport then fills.
    open(Mode::Import);
    readImport(saved::readExportFile(file), file.string());
}

bool SaveViews::button(const char* label, const std::string& name) {
    // No wider than the view: a long file name is cut at the button's edge.
    const float w = std::min(buttonWidth(label), ImGui::GetContentRegionAvail().x);
    // A height of 0 lets ImGui choose its usual one. The rectangle must be asked for right after
    // the button, since ImGui reports on the last item drawn.
    const bool clicked = ImGui::Button(label, {w, 0});
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    controls_[name] = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    return clicked;
}

std::optional<Rect> SaveViews::control(std::string_view name) const {
    const auto it = controls_.find(name);
    if (it == controls_.end()) return std::nullopt;
    return it->second;
}

bool SaveViews::draw(const FontSet& fonts, float width, float height, float& scroll, ViewPlace& place) {
    // A game handed over from outside (a pasted code, a file the browser read) is shown at once.
    if (auto in = takeIncoming()) {
        // An import view already open is not opened again, which would empty the path the player
        // has typed.
        if (mode_ != Mode::Import) open(Mode::Import);
        readImport(in->read, in->from);
    }
    // A view whose contents change takes a frame or two to fit its window to them.
    const Mode mode = mode_;
    // What the view showed before this frame's input, compared after drawing to see whether a
    // click changed it.
    const bool asked = asked_.has_value(), incoming = incoming_.has_value();
    const std::string message = message_;
    // Counts down once a frame: after open the three draws leave 2, 1 and 0, unless a change sets
    // it back to 3.
    if (framesDue_ > 0) --framesDue_;
    const float s = fonts.scale;
    PanelLook look(fonts);
    // Filled again by button as the view is drawn, so control finds only the buttons of the last
    // frame drawn.
    controls_.clear();
    const char* title = mode_ == Mode::Export   ? "Export save"
                        : mode_ == Mode::Import ? "Import save"
                                                : "Restore points";
    bool close = false;
    {
        // The view lives to the end of this block, so its destructor runs before the code below
        // and before that of look.
        ViewWindow view(title, fonts, width, height, mode_ == Mode::RestorePoints ? 820 : 560, scroll, place);
        switch (mode_) {
            case Mode::Export:
                drawExport(fonts);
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
            viewText(fonts, message_, done_ ? Face::Regular : Face::Bold);
        }
        ImGui::Spacing();
        close = button("Close (Esc)", "SaveViewClose");
    }
    (void)s;
    if (mode != mode_ || asked != asked_.has_value() || incoming != incoming_.has_value() ||
        message != message_)
        framesDue_ = 3;
    // False tells the caller that Close was pressed; the mode and contents are left as they are.
    return !close;
}

// [SECTION] export --------------------------------------------------------------------------------

void SaveViews::drawExport(const FontSet& fonts) {
    viewText(
        fonts,
        "Your game, with its levels, artifacts and graphs, as one file to keep or take to another machine.");
    ImGui::Spacing();
    if (exchangeNamesFiles()) {
        ImGui::TextUnformatted("File:");
        ImGui::SetNextItemWidth(-1);
        ImGui::InputText("##exportpath", path_.data(), path_.size());
    }
    // Runs only on a click, so the export holds the game as it is at that moment. Without a
    // manager the game is an empty one and ends in the same message as a manager with nothing to
    // export.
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
    // Only the label depends on the platform. The control's name stays "ExportWrite", so scripts
    // find it either way.
    const char* write = exchangeNamesFiles() ? "Export" : "Download";
    if (button(write, "ExportWrite"))
        if (const auto text = exported()) tell(deliverExport(path_.data(), *text));
    const char* code = exchangeNamesFiles() ? "Copy as a code" : "Show as a code";
    sameLineIfFits(buttonWidth(code));
    // The code is made from the same text a file would hold, so both carry the same game.
    if (button(code, "ExportCode"))
        if (const auto text = exported()) tell(offerCode(saved::exportCode(*text)));
}

// [SECTION] import --------------------------------------------------------------------------------

void SaveViews::readImport(const saved::ExportRead& read, std::string from) {
    // The game read before is dropped first, so after a failed read there is nothing left to
    // confirm but only the reason, in bold because done_ is false.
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
    // A game that passes the check is still refused when its values lack the key for 0, as there
    // would be no saved game to load.
    if (check.verdict == SaveManager::SlotCheck::Verdict::Unreadable ||
        !read.file->game.values.count(SaveManager::GetHasSaveGameKey(0))) {
        message_ =
            from + " cannot be imported: it holds no game this Orvandel can load (" + check.problem + ").";
        return;
    }
    // Nothing has been replaced yet: this only makes drawImport show the summary and its buttons
    // from now on.
    incoming_ = read.file;
    incomingFrom_ = std::move(from);
    message_.clear();
}

void SaveViews::drawImport(const FontSet& fonts) {
    if (incoming_) {
        const saved::GameSummary summary = saved::summarize(incoming_->game);
        viewText(fonts, incomingFrom_ + " holds this game, exported " + incoming_->exported +
                            " by Orvandel " + incoming_->version + ":");
        summaryRows(fonts, summary, summary.artifacts);
        ImGui::Spacing();
        viewText(fonts, "It replaces the game you are playing, which is kept as a restore point first.",
                 Face::Bold);
        SaveManager* sm = saves();
        // Asked before the buttons are drawn, because the losses decide both the extra warning and
        // the words on the confirming button.
        const std::string losses = sm ? sm->LostByImport(incoming_->game) : std::string();
        if (!losses.empty())
            viewText(fonts,
                     "It would take away what lasts across games: " + losses +
                         ", which the game it holds does not have. They are kept in the restore point.");
        if (button("Cancel", "ImportCancel")) {
            incoming_.reset();
            // Leaves at once, since the code below still reads incoming_, which is now empty.
            return;
        }
        const char* replace = losses.empty() ? "Replace my game" : "Replace my game and lose them";
        sameLineIfFits(buttonWidth(replace));
        if (button(replace, "ImportConfirm")) {
            SaveManager* s = saves();
            const std::string problem =
                s ? s->Import(incoming_->game, true) : "No game is running to take it.";
            // Cleared only after Import has used it, and on failure too: the player is then back
            // at the choice of files, with the problem shown below.
            incoming_.reset();
            done_ = problem.empty();
            message_ = done_ ? "The imported game is yours now." : problem;
        }
        return;
    }
    viewText(
        fonts,
        "Choose a saved game to play instead of this one: an exported file, or a code. You are shown what "
        "it holds before anything changes. A file can also be dropped onto the window.");
    ImGui::Spacing();
    if (exchangeNamesFiles()) {
        // The index goes into the control's name: the newest export is "ImportFile0", the next
        // "ImportFile1".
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
    sameLineIfFits(buttonWidth("Paste a code"));
    // The code does not come back here: askForCode hands it to receiveIncoming, and draw collects
    // it with takeIncoming.
    if (button("Paste a code", "ImportPaste")) askForCode();
}

// [SECTION] restore points ------------------------------------------------------------------------

void SaveViews::drawRestorePoints(const FontSet& fonts) {
    const float s = fonts.scale;
    if (asked_) {
        viewText(fonts, "Restore the game of " + asked_->when + " (" + asked_->reason + ")?");
        summaryRows(fonts, asked_->summary, asked_->summary.artifacts);
        ImGui::Spacing();
        viewText(fonts, "It replaces the game you are playing, which is kept as a restore point first.",
                 Face::Bold);
        if (button("Cancel", "RestoreCancel")) asked_.reset();
        sameLineIfFits(buttonWidth("Restore"));
        // Cancel may have emptied asked_ a moment ago in this same frame, so it is tested again
        // before its id is used.
        if (asked_ && button("Restore", "RestoreConfirm")) {
            SaveManager* m = saves();
            const std::string problem = m ? m->Restore(asked_->id) : "No game is running.";
            asked_.reset();
            done_ = problem.empty();
            message_ = done_ ? "The restored game is yours now." : problem;
            // Listed again because the restore keeps the replaced game as a new point, which the
            // list from open does not have.
            if (m) points_ = m->ListRestorePoints();
        }
        return;
    }
    viewText(fonts,
             "A restore point is made before every reset, change of universe, return on the map and import, "
             "and every ten minutes of play. The newest ten are kept, and the newest of each phase.");
    ImGui::Spacing();
    if (points_.empty()) {
        viewText(fonts, "There are no restore points yet.");
        return;
    }
    // Each point's cells, and whether the table's columns fit the width the view has.
    struct Row {
        // Points into points_, so that list must not change while the rows are in use. A click on
        // a row's button only copies the point into asked_.
        const saved::RestorePointInfo* point;
        std::array<std::string, 5> cells;
    };
    static constexpr std::array<const char*, 6> kHeadings = {"",      "When",  "Why",
                                                             "Phase", "Clips", "Game time"};
    std::vector<Row> rows;
    // Column 0 holds the button and has no heading, so the five cells sit one column further
    // right: cell 0, the time, belongs to column 1.
    std::array<float, 6> widths{};
    widths[0] = buttonWidth("Restore");
    for (size_t k = 1; k < kHeadings.size(); ++k) widths[k] = ImGui::CalcTextSize(kHeadings[k]).x;
    for (const saved::RestorePointInfo& p : points_) {
        // Points that cannot be read have no row; they are named with their problem at the end of
        // the view.
        if (!p.problem.empty()) continue;
        rows.push_back({&p,
                        {p.when, p.reason, p.summary.phase, format::numberCruncher(p.summary.clips, 2),
                         format::timeCruncher(p.summary.seconds * 100)}});
        for (size_t k = 0; k < 5; ++k)
            widths[k + 1] = std::max(widths[k + 1], ImGui::CalcTextSize(rows.back().cells[k].c_str()).x);
    }
    float needed = 0;
    // Each column adds its padding on both sides: with a padding of 4, six columns need 48 more
    // than their contents.
    for (float w : widths) needed += w + 2 * ImGui::GetStyle().CellPadding.x;
    auto restoreButton = [&](const saved::RestorePointInfo& p) {
        // Every row's button has the label "Restore", from which ImGui makes its id. The point's
        // id keeps them apart; without it ImGui could not tell the buttons from each other.
        ImGui::PushID(p.id);
        if (button("Restore", "RestorePoint" + std::to_string(p.id))) asked_ = p;
        ImGui::PopID();
    };
    if (needed <= ImGui::GetContentRegionAvail().x) {
        const ImGuiTableFlags flags =
            ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit;
        // With no readable points the table is left out, headings too. EndTable stays inside the
        // condition because it must follow only a BeginTable that returned true.
        if (!rows.empty() && ImGui::BeginTable("points", 6, flags)) {
            // Each column as wide as its widest cell, worked out above: a table that fits its
            // cells to the last frame's would shrink while the window settles.
            for (size_t k = 0; k < kHeadings.size(); ++k)
                ImGui::TableSetupColumn(kHeadings[k], ImGuiTableColumnFlags_WidthFixed, widths[k]);
            ImGui::TableHeadersRow();
            for (const Row& row : rows) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                restoreButton(*row.point);
                for (const std::string& cell : row.cells) {
                    ImGui::TableNextColumn();
                    ImGui::TextUnformatted(cell.c_str());
                }
            }
            ImGui::EndTable();
        }
    } else {
        // Too narrow for the columns: each point is a few lines of its own, under its button.
        for (const Row& row : rows) {
            // A line above each point, and one more after the last, closes off every entry.
            ImGui::Separator();
            restoreButton(*row.point);
            ImGui::SameLine();
            viewText(fonts, row.cells[0], Face::Bold);
            viewText(fonts, row.cells[1], Face::Regular, 8 * s);
            viewText(fonts, row.cells[2] + ", " + row.cells[3] + " clips, " + row.cells[4], Face::Regular,
                     8 * s);
        }
        if (!rows.empty()) ImGui::Separator();
    }
    // Goes through points_ again, not rows, which left these out. They get no button, so they
    // cannot be chosen.
    for (const saved::RestorePointInfo& p : points_)
        if (!p.problem.empty())
            viewText(fonts, "Restore point " + std::to_string(p.id) + " cannot be read: " + p.problem + ".");
}

}  // namespace app
