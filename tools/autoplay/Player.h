#pragma once
// A small set of plain rules that play the business phase the way a good player does, through
// the hands only: read the screen, then make the one tap this frame is most in need of.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Hands.h"

class GameController;
class Project;

class Player {
  public:
    // One frame's worth of play. The rules are asked in order of urgency; the first that wants a
    // tap makes it and the frame's turn is over.
    void play(GameController& g, Hands& hands);

    // While set, no tournament is started: the session waits for a quiet moment to save.
    bool holdTournaments = false;
    // A completionist buys every project of the business phase: once runs out of wire on purpose
    // to be offered the one for a player who is stuck, and holds back the release of the
    // hypnodrones until the great creativity projects are bought too.
    bool completionist = false;

    // A player who plays on after the business phase releases the hypnodrones only with the clips
    // the Earth's first factory and farm cost: nothing else makes clips after the release.
    bool playsOn = false;

    // The answer to the drifters' offer: exile to the universe next door, or the dismantling down
    // to the last clip. Undecided, neither is ever tapped.
    enum class Exile { Undecided, Accept, Reject };
    Exile exile = Exile::Undecided;

    // A player of games in a row activates its owned artifacts at the start of each game and
    // leaves each square by the world of its choice (ArtifactPlay.cpp).
    bool playsGames = false;

    // Told of every project the player's tap bought, right after the tap.
    std::function<void(const Project&)> onBought;

    // A new game begins: what the player remembers of the last one is forgotten, its ways kept.
    void newGame();

    int64_t handClicks() const { return handClicks_; }

  private:
    // What the shown projects ask for, as their prices stand; read once a frame.
    struct Wants {
        double opsReady = 0;     // the dearest price in operations of a project whose other prices are met
        double moneyReady = 0;   // the cheapest price in money of a project whose other prices are met
        double opsSaved = 0;     // operations to keep for a project that memory can hold and only they delay
        bool yomiShort = false;  // a project waits for yomi
        bool creativityShort = false;  // a project waits for a little creativity (not for the great sums)
        double opsWanted = 0;          // the dearest price in operations of any shown project
        double clipsSaved = 0;         // clips to keep for a project whose other prices are met
    };
    static Wants wants(const GameController& g);
    // The completionist's two detours.
    bool begging(const GameController& g) const;
    bool holdingRelease(const GameController& g) const;

    bool refuses(const GameController& g, const Project& p) const;
    static bool rejected(const GameController& g);
    bool pauseTournaments(GameController& g, Hands& hands);
    bool buyProjects(GameController& g, Hands& hands);
    bool keepWire(GameController& g, Hands& hands);
    bool spendTrust(GameController& g, Hands& hands);
    bool setPrice(GameController& g, Hands& hands);
    bool moveMoney(GameController& g, Hands& hands);
    bool runTournaments(GameController& g, Hands& hands);
    bool upgradeInvestments(GameController& g, Hands& hands);
    bool computeQuantum(GameController& g, Hands& hands);
    bool makeClipsByHand(GameController& g, Hands& hands);

    // The Earth phase (EarthPlay.cpp).
    double spendable(const GameController& g) const;
    bool thinkingWanted(const GameController& g) const;
    bool cureSwarm(GameController& g, Hands& hands);
    bool steerSwarm(GameController& g, Hands& hands);
    bool powerMachines(GameController& g, Hands& hands);
    bool buildMachines(GameController& g, Hands& hands);
    bool leaveEarth(GameController& g, Hands& hands);

    // The space phase (SpacePlay.cpp).
    bool launchProbes(GameController& g, Hands& hands);
    bool buyTrust(GameController& g, Hands& hands);
    bool designProbes(GameController& g, Hands& hands);

    // Games in a row (ArtifactPlay.cpp).
    bool activateArtifacts(GameController& g, Hands& hands);
    static std::string_view worldChosen(const GameController& g);

    // Clips per second the machines and the hand make now, as the screen's rate shows them.
    double production(const GameController& g) const;
    double machineRate(const GameController& g) const;
    // Dollars per second the sales bring at this production and price.
    double revenue(const GameController& g) const;

    Wants wants_;
    // The bet worked out for the grid on screen: it is thought through once per tournament.
    std::array<double, 7> betGrid_{};
    std::string bet_;
    double now_ = 0;                         // game time in seconds
    double nextPriceLook_ = 0;               // the price is looked at again from this time on
    bool cashingIn_ = false;                 // taking the investment engine's cash out for a project
    double seenWirePrice_ = 0;               // the player's memory of what a spool usually costs
    std::array<bool, 10> clickedInFrame_{};  // the last second of frames: whether the hand clicked
    size_t frameIndex_ = 0;
    int64_t handClicks_ = 0;
};
