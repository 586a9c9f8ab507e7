#pragma once
// A text part of a screen object. Texts are written in every 10 ms step, so a number can be kept
// with its formatter and turned into characters only when the text is read or drawn.
#include <string>
#include <string_view>

namespace platform::ui {

// Appends the text of `value` to `out`; `arg` is the formatter's own parameter (decimals, ...).
using NumberFormatter = void (*)(std::string& out, double value, int arg);

class Text {
public:
    void set(std::string_view s);
    // The text becomes prefix + formatter(value, arg) + suffix, made when first read.
    void setNumber(NumberFormatter formatter, double value, int arg, std::string_view prefix = {},
                   std::string_view suffix = {});

    const std::string& str() const;
    // Counts writes that changed what the text will read; the front end redraws on change.
    unsigned long version() const { return version_; }

private:
    mutable std::string text_;
    mutable bool dirty_ = false;         // text_ must be made from the number
    NumberFormatter formatter_ = nullptr;  // null while the text is plain
    double value_ = 0;
    int arg_ = 0;
    std::string prefix_, suffix_;
    unsigned long version_ = 0;
};

}  // namespace platform::ui
