// A frame's fast steps write the screen in their last step only. The same game, played by the
// autoplayer's rules in frames of the same lengths from the first clip through the launch of the
// probes into named battles and the first threnody for their heroes, once writing the screen in every step
// and once in batches: at the end of every frame both show the same screen and hold the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Hands.h"
#include "Player.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"

namespace {

using platform::ui::Object;

// Takes in every value of a moment: a hash of all of them, and their text when asked for.
class Reader {
  public:
    explicit Reader(std::vector<std::string>* lines = nullptr) : lines_(lines) {}
    uint64_t hash() const { return hash_; }

    void add(std::string_view s) {
        mix(std::hash<std::string_view>{}(s));
        if (lines_) line_.append(s).push_back(' ');
    }
    void add(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
        if (!lines_) return;
        char s[40];
        std::snprintf(s, sizeof s, "%.17g ", v);
        line_ += s;
    }
    void add(const std::string& s) { add(std::string_view(s)); }
    void add(const char* s) { add(std::string_view(s)); }
    void add(float v) { add(double(v)); }
    void add(bool v) { add(v ? 1.0 : 0.0); }
    void add(int32_t v) { add(double(v)); }
    void add(const platform::ui::Color& c) {
        for (float part : {c.r, c.g, c.b, c.a}) add(part);
    }
    template <class T>
    void add(const std::vector<T>& list) {
        add(double(list.size()));
        for (const T& v : list) add(v);
    }
    void endLine() {
        if (!lines_) return;
        lines_->push_back(std::move(line_));
        line_.clear();
    }

  private:
    void mix(uint64_t v) { hash_ = (hash_ ^ v) * 0x100000001b3ull + (hash_ >> 29); }

    std::vector<std::string>* lines_;
    std::string line_;
    uint64_t hash_ = 1469598103934665603ull;
};

// Everything the screen model holds of an object and those below it, as a front end or a reader
// of texts sees it.
void read(const Object& o, int depth, Reader& r) {
    r.add(double(depth));
    r.add(o.name());
    r.add(o.visible);
    r.add(o.neverDrawn);
    for (float v : {o.position.x, o.position.y, o.size.x, o.size.y}) r.add(v);
    if (o.hasText) {
        r.add(o.text.str());
        r.add(o.text.color);
        r.add(o.text.fontSize);
    }
    if (o.hasButton) {
        r.add(o.button.usable);
        r.add(o.button.outline);
        r.add(o.button.pressed);
    }
    if (o.hasImage) {
        r.add(o.image.color);
        r.add(o.image.sprite);
    }
    if (o.hasSlider) {
        r.add(o.slider.value());
        r.add(o.slider.usable);
    }
    if (o.hasDropdown) {
        r.add(double(o.dropdown.value()));
        r.add(o.dropdown.usable);
    }
    r.endLine();
    for (const Object* c : o.children()) read(*c, depth + 1, r);
}

// The screen, every field of the game state, the chips, the holdings and the shown projects.
void read(platform::Engine& engine, GameController& g, Reader& r) {
    read(engine.find<platform::ui::Screen>()->root(), 0, r);
    auto field = [&r](const char* name, const auto& value, auto) {
        r.add(name);
        r.add(value);
        r.endLine();
    };
    g.visitAllFields(field);
    for (const qChip& chip : g.qChips) {
        for (double v : {chip.waveSeed, chip.value, chip.active}) r.add(v);
        r.endLine();
    }
    for (const Stock& s : g.stocks) {
        r.add(s.symbol);
        for (double v : {s.price, s.amount, s.total, s.profit, s.age}) r.add(v);
        r.endLine();
    }
    for (const Project* p : g.activeProjects) r.add(p->id);
    r.endLine();
}

// A game that never gets there stops here.
constexpr long kMostFrames = 300000;

// Frames of one step, of a few, of a sixtieth of a second, and long ones after a stall.
constexpr float kFrameLengths[] = {0.1f, 0.016f, 0.25f, 0.011f, 0.05f, 1.0f, 0.1f, 0.33f};

// The combat manager's fields and its battle's ships.
void readCombat(const CombatManager& c, Reader& r) {
    auto field = [&r](const char* name, const auto& value, auto) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, BattleColor>) {
            r.add(name);
            r.add(value);
            r.endLine();
        }
    };
    const_cast<CombatManager&>(c).visitAllFields(field);
    const Battle& b = c.currentBattle;
    r.add(b.battleTakingPlace);
    for (const Ship& s : b.ships()) {
        for (float v : {s.x, s.y, s.vx, s.vy}) r.add(v);
        r.add(s.alive);
    }
    r.endLine();
}

// Plays a fresh game as the autoplayer does, a tap and then a frame, through the business phase,
// the Earth phase and the space phase until the first threnody is sung, after battles named and
// fought for honor. Returns the hash of every frame's end; writes out the end of frame `shownAt`,
// where it stops.
std::vector<uint64_t> play(bool batched, long shownAt = -1, std::vector<std::string>* shown = nullptr) {
    platform::Engine engine(7);
    registerGameScenes(engine);
    engine.loadSceneNow(kGameScene);
    engine.startPending();
    GameController& g = *GameController::game();
    g.batchFrameSteps = batched;
    Player player;
    player.playsOn = true;
    Hands hands;
    std::vector<uint64_t> hashes;
    for (long frame = 0;
         !(g.projectList->project133->flag == 1 || g.milestoneFlag >= 15) && frame < kMostFrames; ++frame) {
        hands.newFrame(g.ticks);
        player.play(g, hands);
        engine.frame(kFrameLengths[size_t(frame) % std::size(kFrameLengths)]);
        Reader r(frame == shownAt ? shown : nullptr);
        read(engine, g, r);
        if (g.combat) readCombat(*g.combat, r);
        hashes.push_back(r.hash());
        if (frame == shownAt) break;
    }
    return hashes;
}

TEST(BatchedSteps, EveryFrameEndsWithTheScreenAndStateOfStepAfterStep) {
    platform::setLogToStderr(false);
    const std::vector<uint64_t> expected = play(false);
    const std::vector<uint64_t> got = play(true);
    // Every phase: tournaments, chips, the machines of the Earth, its power and its swarm, the
    // probes and their battles.
    ASSERT_GT(expected.size(), 60000u);
    ASSERT_LT(expected.size(), size_t(kMostFrames)) << "the game never sang the threnody";
    for (size_t frame = 0; frame < std::min(got.size(), expected.size()); ++frame) {
        if (got[frame] == expected[frame]) continue;
        std::vector<std::string> stepwise, batched;
        play(false, long(frame), &stepwise);
        play(true, long(frame), &batched);
        for (size_t i = 0; i < std::min(stepwise.size(), batched.size()); ++i)
            ASSERT_EQ(stepwise[i], batched[i]) << "frame " << frame << ", line " << i;
        FAIL() << "frame " << frame << ": " << stepwise.size() << " lines, batched " << batched.size();
    }
    EXPECT_EQ(got.size(), expected.size());
}

}  // namespace
