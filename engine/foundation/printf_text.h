#pragma once
// printf-style formatting of UTF-16 text for the engine's own format texts (dialog fields, messages).
// Arguments arrive typed, so a wrong or missing argument yields a wrong field, never a wild read, and
// text given as an argument is copied, never read as a format.
//
// Directives: %[flags][width][.precision][length]conversion with the flags - + space 0 #, the length
// modifiers h, l, ll, L and I64, and the conversions d i u x X (integers: 32-bit unless ll or I64),
// f e E g G (numbers), s (text), c (a character given as its code) and %% for a percent sign. Widths and precisions are decimal numbers
// up to kMaxFieldWidth. A directive of another form is copied as it stands; a directive without its
// argument, or with an argument of the other family (text for a number, a number for text), yields
// nothing. Integers for f e g and reals for d i u x are converted.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace kx {

inline constexpr int kMaxFieldWidth = 1000;

class FormatArgument {
public:
    template <class T>
    requires std::is_integral_v<T> FormatArgument(T value)
    {
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<long long>(value);
        else
            value_ = static_cast<unsigned long long>(value);
    }
    FormatArgument(double value) : value_(value) {}
    FormatArgument(std::u16string_view text) : value_(text) {}
    FormatArgument(const char16_t* text) : value_(std::u16string_view(text)) {}
    FormatArgument(const std::u16string& text) : value_(std::u16string_view(text)) {}

    const std::variant<long long, unsigned long long, double, std::u16string_view>& Value() const { return value_; }

private:
    std::variant<long long, unsigned long long, double, std::u16string_view> value_;
};

std::u16string FormatPrintf(std::u16string_view format, std::initializer_list<FormatArgument> arguments);

} // namespace kx
