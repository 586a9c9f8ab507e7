#include "platform/ui/Text.h"

#include <cstring>

#include "platform/ui/Markup.h"

namespace platform::ui {

namespace {
// Bit compare, so NaN and -0 count as changes only once.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
void assignIfChanged(std::string& to, std::string_view from) {
    if (to != from) to.assign(from);
}
}  // namespace

void Text::set(std::string_view s) {
    if (!formatter_ && text_ == s) return;
    formatter_ = nullptr;
    dirty_ = false;
    text_.assign(s);
    ++version_;
}

bool Text::sameNumbers(NumberFormatter formatter, double a, double b, bool pair, int arg, std::string_view prefix,
                       std::string_view middle, std::string_view suffix) const {
    return formatter_ == formatter && pair_ == pair && arg_ == arg && sameBits(value_, a) &&
           (!pair || sameBits(value2_, b)) && prefix_ == prefix && suffix_ == suffix && (!pair || middle_ == middle);
}

void Text::setNumber(NumberFormatter formatter, double value, int arg, std::string_view prefix,
                     std::string_view suffix) {
    if (sameNumbers(formatter, value, 0, false, arg, prefix, {}, suffix)) return;
    formatter_ = formatter;
    pair_ = false;
    dirty_ = true;
    value_ = value;
    arg_ = arg;
    assignIfChanged(prefix_, prefix);
    assignIfChanged(suffix_, suffix);
    ++version_;
}

void Text::setNumberPair(NumberFormatter formatter, double a, double b, int arg, std::string_view prefix,
                         std::string_view middle, std::string_view suffix) {
    if (sameNumbers(formatter, a, b, true, arg, prefix, middle, suffix)) return;
    formatter_ = formatter;
    pair_ = true;
    dirty_ = true;
    value_ = a;
    value2_ = b;
    arg_ = arg;
    assignIfChanged(prefix_, prefix);
    assignIfChanged(middle_, middle);
    assignIfChanged(suffix_, suffix);
    ++version_;
}

const std::string& Text::str() const {
    if (dirty_) {
        text_.assign(prefix_);
        formatter_(text_, value_, arg_);
        if (pair_) {
            text_.append(middle_);
            formatter_(text_, value2_, arg_);
        }
        text_.append(suffix_);
        dirty_ = false;
    }
    return text_;
}

std::string Text::plain() const { return stripMarkup(str()); }

}  // namespace platform::ui
