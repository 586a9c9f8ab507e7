#pragma once
// What the player must know at once (a save kept aside, a store that cannot be written): short
// notices that stay on screen until the player dismisses them. They belong to the engine, not to
// a scene, so a notice posted while a game loads survives the reload that follows.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Notice {
    uint64_t id = 0;
    std::string title;  // what happened, in a few words
    std::string text;   // what it means and what to do
    std::string owner;  // who may take it down
};

class Notices {
  public:
    // Posts a notice and answers its id; a notice equal to one still shown is not posted twice.
    // An owner (a short name: "saving") can take down all it posted, from any scene.
    uint64_t post(std::string title, std::string text, std::string owner = {});
    // Takes a notice off the screen; an unknown id does nothing.
    void dismiss(uint64_t id);
    // Takes down every notice the owner posted.
    void dismissOwnedBy(const std::string& owner);
    // The notices still shown, oldest first.
    const std::vector<Notice>& shown() const { return shown_; }
    // Changes whenever a notice is posted or dismissed, so a front end knows when to redraw.
    uint64_t version() const { return version_; }

  private:
    std::vector<Notice> shown_;
    uint64_t nextId_ = 1;
    uint64_t version_ = 0;
};

}  // namespace platform
