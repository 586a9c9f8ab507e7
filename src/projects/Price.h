#pragma once
// What a project costs, as the amounts its price tag shows. A project is affordable when every
// part is met, operations by all operations (standard and quantum), every other part by its own
// field; buying pays every part from the same field, operations from the standard ones only, so
// they can fall below zero. A part of 0 is no part of the price.
class GameController;
class ProjectList;

using ProjectTest = bool (*)(const GameController& g, const ProjectList& p);

struct Price {
    double ops = 0;    // operations
    double creat = 0;  // creativity
    double yomi = 0;
    double trust = 0;
    double funds = 0;
    double clips = 0;  // unused clips
    double memory = 0;
    double power = 0;  // stored power, in MW-seconds
    // A price that moves with the game (the next gift, the next chip): asked for when needed.
    Price (*live)(const GameController& g) = nullptr;
    // Where the real check is not the price shown; the price shown is still what is paid.
    ProjectTest check = nullptr;

    constexpr Price checkedBy(ProjectTest test) const {
        Price p = *this;
        p.check = test;
        return p;
    }
    // The amounts as they stand now.
    Price now(const GameController& g) const { return live ? live(g) : *this; }
};

constexpr Price operator+(Price a, const Price& b) {
    a.ops += b.ops;
    a.creat += b.creat;
    a.yomi += b.yomi;
    a.trust += b.trust;
    a.funds += b.funds;
    a.clips += b.clips;
    a.memory += b.memory;
    a.power += b.power;
    return a;
}

// The parts of a price, to be added together: creat(25) + ops(2500). The project tables use them
// unqualified.
namespace prices {

constexpr Price ops(double n) {
    return {.ops = n};
}
constexpr Price creat(double n) {
    return {.creat = n};
}
constexpr Price yomi(double n) {
    return {.yomi = n};
}
constexpr Price trust(double n) {
    return {.trust = n};
}
constexpr Price funds(double n) {
    return {.funds = n};
}
constexpr Price clips(double n) {
    return {.clips = n};
}
constexpr Price memory(double n) {
    return {.memory = n};
}
constexpr Price power(double n) {
    return {.power = n};
}
constexpr Price livePrice(Price (*price)(const GameController& g)) {
    return {.live = price};
}

}  // namespace prices
