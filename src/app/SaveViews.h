#pragma once
// The window's views of saved games: Export save (a file the player picks, or a code on the
// clipboard), Import save (a file from the list or typed, one dropped onto the window, or a pasted
// code; what it holds is shown before it replaces anything) and Restore points (the list, and a
// restore after a question). The work is the game's (SaveManager); these only ask and show.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Fonts.h"
#include "app/TreeLayout.h"
#include "app/ViewWindow.h"
#include "persist/ExportFile.h"
#include "persist/RestorePoints.h"

namespace app {

class SaveViews {
  public:
    enum class Mode { Export, Import, RestorePoints };

    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    // Opens a view afresh.
    void open(Mode mode);
    // A file dropped onto the window: the import view opens with what it holds.
    void dropFile(const std::filesystem::path& file);
    // Draws the open view; false once the player closed it.
    bool draw(const FontSet& fonts, float width, float height, float& scroll, ViewPlace& place);

    // Where a control of the last frame was drawn, by its name (for scripts).
    std::optional<Rect> control(std::string_view name) const;
    const std::map<std::string, Rect, std::less<>>& controls() const { return controls_; }
    // The view changed lately and its window is still fitting itself to it.
    bool wantsFrame() const { return framesDue_ > 0; }
    // What the view last told the player (done, or why not).
    const std::string& message() const { return message_; }

  private:
    void drawExport(const FontSet& fonts);
    void drawImport(const FontSet& fonts);
    void drawRestorePoints(const FontSet& fonts);
    // A button that a script can click by name; true when clicked.
    bool button(const char* label, const std::string& name);
    void readImport(const saved::ExportRead& read, std::string from);

    Mode mode_ = Mode::Export;
    std::filesystem::path dataDir_;
    std::array<char, 1024> path_{};
    std::string message_;
    bool done_ = false;  // the last action went through: the message is good news
    // Import: files offered, and the game read and waiting for the player's yes.
    std::vector<std::filesystem::path> files_;
    std::optional<saved::Export> incoming_;
    std::string incomingFrom_;
    // Restore points: the list, and the one the question is about.
    std::vector<saved::RestorePointInfo> points_;
    std::optional<saved::RestorePointInfo> asked_;
    std::map<std::string, Rect, std::less<>> controls_;
    int framesDue_ = 0;
};

}  // namespace app
