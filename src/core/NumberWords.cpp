/*
 * Builds the word lists that the state table takes as initial values: spoken words for digits,
 * teens, tens and thousands groups, and the paired move names of the payoff games. Each function
 * returns a new list by value and shares no changing state with the others, so they may be called
 * in any order. The position of a word carries its meaning, as a number or as half of a pair.
 * Inserting, removing or reordering entries therefore changes what an index reads as, even when
 * the words stay the same.
 */
#include "core/StateFields.h"

// The index is the digit itself, from 0 to 9, so entry 7 is "seven" and there is no entry for ten.
StringList numberWordsOneToTen() {
    return {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}

// The index is the number less ten: 10 is entry 0 and 13 is entry 3, "thirteen".
StringList numberWordsElevenToNineteen() {
    return {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
}

// The index is the tens digit, so 40 is entry 4, "forty". The two blank entries hold the places of
// the digits 0 and 1; without them each word would sit two places too low.
StringList numberWordsMultipleOfTen() {
    return {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
}

// The index counts groups of three digits from the right. The loop's n-illion lands at index n +
// 1, so a million, with n = 1, is entry 2, just behind the thousand.
StringList numberWordsPlaceValue() {
    // 101 entries: none, " thousand ", the n-illions from million on, and " centillion" last.
    static const char* const units[] = {"",     "un",  "duo",    "tre",  "quattuor",
                                        "quin", "sex", "septen", "octo", "novem"};
    static const char* const tens[] = {"",           "dec",         "vigint",   "trigint",
                                       "quadragint", "quinquagint", "sexagint", "septuagint",
                                       "octogint",   "nonagint"};
    // The first nine stems don't follow the units-and-tens pattern, so they are spelled out and
    // looked up at n - 1. From 10 on a stem is a unit prefix joined to a tens stem.
    static const char* const small[] = {"m", "b", "tr", "quadr", "quint", "sext", "sept", "oct", "non"};
    StringList words{"", " thousand "};
    // Two entries exist before the loop starts, so n runs from 1 to 98 and n / 10 stays within the
    // tens table. For example, n = 23 joins "tre" and "vigint" into " trevigintillion ", stored at
    // index 24.
    for (int n = 1; words.size() < 100; ++n) {
        const std::string stem =
            n < 10 ? std::string(small[n - 1]) : std::string(units[n % 10]) + tens[n / 10];
        // The blanks at both ends belong to the word, so a caller can join it between digit groups
        // without adding separators.
        words.push_back(" " + stem + "illion ");
    }
    words.push_back(" centillion");
    return words;
}

// Entry i is one of two moves, and entry i of payoffChoiceBNames() is the other: index 0 gives
// cooperate and defect, index 8 heads and tails. Both lists have 17 entries and must be changed
// together. "accept" stands at 14 and 15, against "reject" and "deny", so a pair is identified by
// its index and not by its word.
StringList payoffChoiceANames() {
    return {"cooperate", "swerve",   "macro", "fight",  "bet",  "raise_price", "opera",  "go",    "heads",
            "particle",  "discrete", "peace", "search", "lead", "accept",      "accept", "attack"};
}

// The order follows payoffChoiceANames() entry by entry; sorting or shortening this list alone
// would mismatch the pairs from that point on.
StringList payoffChoiceBNames() {
    return {"defect",   "straight", "micro",  "back_down", "fold",       "lower_price",
            "football", "stay",     "tails",  "wave",      "continuous", "war",
            "evaluate", "follow",   "reject", "deny",      "decay"};
}
