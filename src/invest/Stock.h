#pragma once
#include <string>

// One holding of the investment engine.
struct Stock {
    std::string id;  // decimal text of the stock counter at purchase
    std::string symbol;
    double price = 0;
    double amount = 0;
    double total = 0;
    double profit = 0;
    double age = 0;

    template <class V>
    void visitFields(V& v) {
        v("id", id);
        v("symbol", symbol);
        v("price", price);
        v("amount", amount);
        v("total", total);
        v("profit", profit);
        v("age", age);
    }
};
