#include "platform/ui/Text.h"

#include <cstring>

namespace platform::ui {

void Text::set(std::string_view s) {
    if (!formatter_ && text_ == s) return;
    formatter_ = nullptr;
    dirty_ = false;
    text_.assign(s);
    ++version_;
}

void Text::setNumber(NumberFormatter formatter, double value, int arg, std::string_view prefix,
                     std::string_view suffix) {
    // Same number in the same format: nothing to do (bit compare, so NaN and -0 count as changes only once).
    if (formatter_ == formatter && arg_ == arg && std::memcmp(&value_, &value, sizeof value) == 0 &&
        prefix_ == prefix && suffix_ == suffix)
        return;
    formatter_ = formatter;
    dirty_ = true;
    value_ = value;
    arg_ = arg;
    if (prefix_ != prefix) prefix_.assign(prefix);
    if (suffix_ != suffix) suffix_.assign(suffix);
    ++version_;
}

const std::string& Text::str() const {
    if (dirty_) {
        text_.assign(prefix_);
        formatter_(text_, value_, arg_);
        text_.append(suffix_);
        dirty_ = false;
    }
    return text_;
}

}  // namespace platform::ui
