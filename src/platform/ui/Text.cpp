/*
 * Holds either plain characters or numbers with their formatter; writing a number only marks the
 * text dirty, and str() builds the characters at the next read.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Markup.h"

namespace platform::ui {

void Text::set(std::string_view s) {
    // A number text is replaced even when its characters match, so that a later epoch no longer
    // remakes it.
    if (!formatter_ && text_ == s) return;
    formatter_ = nullptr;
    dirty_ = false;
    text_.assign(s);
    ++version_;
}

void Text::assignNumbers(NumberFormatter formatter, double a, double b, bool pair, int arg,
                         std::string_view prefix, std::string_view middle, std::string_view suffix) {
    formatter_ = formatter;
    pair_ = pair;
    dirty_ = true;
    value_ = a;
    value2_ = b;
    arg_ = arg;
    // Most writes change only the number: the kept strings are left alone then.
    if (!same(prefix_, prefix)) prefix_.assign(prefix);
    if (!same(middle_, middle)) middle_.assign(middle);
    if (!same(suffix_, suffix)) suffix_.assign(suffix);
    ++version_;
}

const std::string& Text::str() const {
    // Plain text has no formatter, so a new epoch leaves it as it was set.
    if (dirty_ || (formatter_ && epoch_ != numbersEpoch_)) {
        epoch_ = numbersEpoch_;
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

std::string Text::plain() const {
    return stripMarkup(str());
}

}  // namespace platform::ui
