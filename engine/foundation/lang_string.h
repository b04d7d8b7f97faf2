#pragma once
// One language table: tag/text pairs in registration or file order, with the language's number and
// name. The engine keeps two of them (lang_tables.h).
#include "foundation/vy_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// One tag and its text (which may be empty).
class CVyLangStr : public CVyObject {
public:
    CVyLangStr(std::u16string_view key, std::u16string_view text) : key_(key), text_(text) {}

    const std::u16string& Key() const { return key_; }
    const std::u16string& Text() const { return text_; }
    void SetKey(std::u16string_view key) { key_ = key; }
    void SetText(std::u16string_view text) { text_ = text; }

    CVyLangStr* NextEntry() const { return static_cast<CVyLangStr*>(Next()); }

private:
    std::u16string key_;
    std::u16string text_;
};

class CVyLangTable {
public:
    static constexpr size_t kMaxNameLength = 31;

    int32_t languageNumber = 1;
    CVyList entries; // of CVyLangStr

    const std::u16string& Name() const { return name_; }
    // Keeps the first kMaxNameLength characters.
    void SetName(std::u16string_view name) { name_ = name.substr(0, kMaxNameLength); }

    CVyLangStr* FirstEntry() const { return static_cast<CVyLangStr*>(entries.Head()); }
    CVyLangStr* Append(std::u16string_view key, std::u16string_view text)
    {
        return entries.Emplace<CVyLangStr>(key, text);
    }

private:
    std::u16string name_;
};

} // namespace kx
