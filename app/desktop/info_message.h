#pragma once
// The program's title and its information box, which every error and notice goes through.
#include <string>

inline constexpr char16_t kProgramTitle[] = u"Veldra PRO";

// Every error and notice of the program: pending messages run first, then an information box with
// one button. The caption is not shown (the box carries the program's title).
void ShowInfoMessage(const std::u16string& text, const std::u16string& caption);
// Runs the messages that wait.
void ProcessMessages();
