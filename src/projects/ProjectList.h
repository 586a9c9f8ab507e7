#pragma once
// The catalogue of every project, built anew at the start of each game, in the order the saved
// game relies on: loading matches saved projects to the catalogue by position.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "projects/Project.h"

// Every project number, in catalogue order.
// clang-format off
#define ORVANDEL_PROJECT_NUMBERS(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(10b) X(11) X(12) X(13) X(14) X(15) X(17) \
    X(16) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(34) X(70) X(35) X(27) X(28) X(29) \
    X(30) X(31) X(41) X(37) X(38) X(42) X(43) X(44) X(45) X(40) X(40b) X(46) X(50) X(51) X(60) X(61) \
    X(62) X(63) X(64) X(65) X(66) X(100) X(101) X(102) X(110) X(111) X(112) X(118) X(119) X(120) \
    X(121) X(125) X(126) X(127) X(128) X(129) X(130) X(131) X(132) X(133) X(134) X(135) X(140) \
    X(141) X(142) X(143) X(144) X(145) X(146) X(147) X(148) X(200) X(201) X(210) X(211) X(212) \
    X(213) X(214) X(215) X(216) X(217) X(218) X(219) X(220) X(221) X(222) X(223)
// clang-format on

// Whether buying a project sets its flag; a row that leaves it unset says so as its last field.
enum class Bought { SetsFlag, LeavesFlag };

// One row of a phase's table of projects; the tables say at their top how a row is written.
struct ProjectRow {
    const char* number;
    const char* title;     // without the trailing space every shown title has
    const char* priceTag;  // as shown; empty where the catalogue writes it from the game
    Price price;
    const char* description;
    ProjectTrigger trigger;
    ProjectEffect effect;  // what buying does besides paying and setting the flag
    Bought bought = Bought::SetsFlag;
};

// The tables of the phases; a number missing from all of them is in the catalogue but never offered.
const std::vector<ProjectRow>& businessProjectRows();
const std::vector<ProjectRow>& earthProjectRows();
const std::vector<ProjectRow>& spaceProjectRows();
const std::vector<ProjectRow>& endingProjectRows();
// The row of a project number in any of them, or none.
const ProjectRow* findProjectRow(std::string_view number);

// The tags of the prices that move with the game, written with the catalogue and again by each
// purchase: the next gift to the supervisors (40b), the next photonic chip (51) and the next threnody.
std::string giftTag(const GameController& g);
std::string chipTag(const GameController& g);
// The threnody's (133): its creativity and yomi as they stand now.
std::string threnodyTag(const GameController& g);

class ProjectList : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;

    // Builds the catalogue and empties the controller's list of shown projects.
    void InitializeData();
    // Appends to the message log; effects write through it.
    void displayMessage(const std::string& s);
    Project* FindProjectById(std::string_view id);

    std::vector<Project> projects;  // catalogue order; never grows after a build, so pointers stay valid
    // The projects that have a trigger and may still be offered, in catalogue order: the ones a
    // fast step has to ask. Whatever changes a project's `uses` (an offer, a purchase whose effect
    // gives uses back, a load) calls usesChanged(), and the list is made anew when next asked for.
    const std::vector<Project*>& offerable() {
        if (offerableStale_) listOfferable();
        return offerable_;
    }
    void usesChanged() { offerableStale_ = true; }

#define ORVANDEL_DECLARE_PROJECT_REF(n) Project* project##n = nullptr;
    ORVANDEL_PROJECT_NUMBERS(ORVANDEL_DECLARE_PROJECT_REF)
#undef ORVANDEL_DECLARE_PROJECT_REF

  private:
    void listOfferable();
    std::vector<Project*> offerable_;
    bool offerableStale_ = true;
};
