#pragma once
// A text part of a screen object. Texts are written in every 10 ms step, so a number can be kept
// with its formatter and turned into characters only when the text is read or drawn.
//
// The string keeps the toolkit's mark-up exactly as written: <b>, </b>, <color=#RRGGBB> (or
// #RRGGBBAA) and </color>. Markup.h splits it into runs for drawing.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace platform::ui {

// Appends the text of `value` to `out`; `arg` is the formatter's own parameter (decimals, ...).
using NumberFormatter = void (*)(std::string& out, double value, int arg);

class Text {
  public:
    void set(std::string_view s);
    // The text becomes prefix + formatter(value, arg) + suffix, made when first read. Writing the
    // same number in the same form again costs a few compares.
    void setNumber(NumberFormatter formatter, double value, int arg, std::string_view prefix = {},
                   std::string_view suffix = {}) {
        if (formatter_ == formatter && !pair_ && arg_ == arg && sameBits(value_, value) &&
            same(prefix_, prefix) && same(suffix_, suffix))
            return;
        assignNumbers(formatter, value, 0, false, arg, prefix, {}, suffix);
    }
    // Two numbers in one text: prefix + f(a) + middle + f(b) + suffix ("12/1,000").
    void setNumberPair(NumberFormatter formatter, double a, double b, int arg, std::string_view prefix,
                       std::string_view middle, std::string_view suffix = {}) {
        if (formatter_ == formatter && pair_ && arg_ == arg && sameBits(value_, a) && sameBits(value2_, b) &&
            same(prefix_, prefix) && same(middle_, middle) && same(suffix_, suffix))
            return;
        assignNumbers(formatter, a, b, true, arg, prefix, middle, suffix);
    }

    const std::string& str() const;
    // Every text made from a number is made again when next read: the way numbers are written
    // changed (the player chose another notation).
    static void remakeNumbers() { ++numbersEpoch_; }
    // The number a text of one number was made from, with the words around it: the front end may
    // write it in a shorter form where the whole does not fit. False for any other text.
    bool number(double& value, std::string_view& prefix, std::string_view& suffix) const {
        if (!formatter_ || pair_) return false;
        value = value_;
        prefix = prefix_;
        suffix = suffix_;
        return true;
    }
    // The text without its mark-up, as a reader sees the characters.
    std::string plain() const;
    bool empty() const { return str().empty(); }
    // Counts writes that changed what the text will read; the front end redraws on change.
    unsigned long version() const { return version_; }

    // Look. The font is named; the front end maps names to its fonts.
    Color color = kBlack;
    float fontSize = 15;
    std::string font = "DejaVuSans";

  private:
    // Bit compare, so NaN and -0 count as changes only once.
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    static bool same(const std::string& kept, std::string_view given) {
        return kept.size() == given.size() &&
               (given.empty() || std::memcmp(kept.data(), given.data(), given.size()) == 0);
    }
    void assignNumbers(NumberFormatter formatter, double a, double b, bool pair, int arg,
                       std::string_view prefix, std::string_view middle, std::string_view suffix);

    static inline unsigned numbersEpoch_ = 0;
    mutable std::string text_;
    mutable bool dirty_ = false;           // text_ must be made from the number(s)
    mutable unsigned epoch_ = 0;           // numbersEpoch_ when text_ was made
    NumberFormatter formatter_ = nullptr;  // null while the text is plain
    bool pair_ = false;
    double value_ = 0, value2_ = 0;
    int arg_ = 0;
    std::string prefix_, middle_, suffix_;
    unsigned long version_ = 0;
};

}  // namespace platform::ui
