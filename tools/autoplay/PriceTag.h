#pragma once
// A project's price as its box shows it: "(25 creat, 2,500 ops)", "($1,000,000)", "(100 trust)".
#include <string_view>

struct Price {
    double funds = 0;
    double ops = 0;
    double creativity = 0;
    double yomi = 0;
    double trust = 0;
};

// Reads a price tag; parts it does not know are left out, an empty tag costs nothing.
Price readPriceTag(std::string_view tag);
