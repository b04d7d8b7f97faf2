#pragma once
// Texts of the drawing put into XML documents: markup characters escaped, and the characters that XML
// 1.0 cannot hold (controls other than tab and line breaks, lone surrogates, U+FFFE and U+FFFF)
// replaced by U+FFFD, so that any name reaches the reader as it was typed.
#include <string>

// For element content and double-quoted attribute values.
std::u16string XmlEscaped(const std::u16string& text);
// A CDATA section holding the text; a "]]>" inside is split across two sections.
std::u16string CDataSection(const std::u16string& text);
