#pragma once
// What a project costs, as the amounts its price tag shows. A project is affordable when every
// part is met, operations by all operations (standard and quantum), every other part by its own
// field; buying pays every part, operations from the standard ones only, so they can fall below
// zero. A part of 0 is no part of the price.
class GameController;
class ProjectList;

using ProjectTest = bool (*)(const GameController& g, const ProjectList& p);

// The parts a price can have: its name, the field that must hold it, the field it is paid from.
// Clips are the unused ones; power is the stored power, in MW-seconds.
#define ORVANDEL_PRICE_PARTS(X)        \
    X(ops, operations, standardOps)    \
    X(creat, creativity, creativity)   \
    X(yomi, yomi, yomi)                \
    X(trust, trust, trust)             \
    X(funds, funds, funds)             \
    X(clips, unusedClips, unusedClips) \
    X(memory, memory, memory)          \
    X(power, storedPower, storedPower)

struct Price {
#define ORVANDEL_PRICE_AMOUNT(part, has, pays) double part = 0;
    ORVANDEL_PRICE_PARTS(ORVANDEL_PRICE_AMOUNT)
#undef ORVANDEL_PRICE_AMOUNT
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
    Price now(const GameController& g) const {
        return live ? live(g) : *this;
    }
};

constexpr Price operator+(Price a, const Price& b) {
#define ORVANDEL_ADD_PRICE_PART(part, has, pays) a.part += b.part;
    ORVANDEL_PRICE_PARTS(ORVANDEL_ADD_PRICE_PART)
#undef ORVANDEL_ADD_PRICE_PART
    return a;
}

// The parts of a price, to be added together: creat(25) + ops(2500). The project tables use them
// unqualified.
namespace prices {

#define ORVANDEL_PRICE_OF_PART(part, has, pays) \
    constexpr Price part(double n) {            \
        Price p;                                \
        p.part = n;                             \
        return p;                               \
    }
ORVANDEL_PRICE_PARTS(ORVANDEL_PRICE_OF_PART)
#undef ORVANDEL_PRICE_OF_PART

constexpr Price livePrice(Price (*price)(const GameController& g)) {
    Price p;
    p.live = price;
    return p;
}

}  // namespace prices
