#pragma once
// The program's small shared services: number texts, the information and confirmation boxes, the
// program folder and the busy cursor.
#include <string>
#include <vector>

// The decimal separator of the user's number format (the class library's format settings): numbers
// shown to the user are written with it, and numbers the user types are read with it or with a point.
char16_t DecimalSeparator();
void SetDecimalSeparator(char16_t separator);

// The text read as a decimal number ('.' or the decimal separator, optional exponent); the default
// when characters remain after the number; 0 for the empty text.
double TextToFloat(const std::u16string& text, double fallback);
// The value with 0 to 6 decimals and the decimal separator; the general float text for any other
// count. With plusSign and a value not below 0 the text starts with "+".
std::u16string FormatDecimal(int decimals, bool plusSign, double value);

// Every error and notice of the program: pending messages run first, then an information box with
// one button. The caption is not shown (the box carries the program's title).
void ShowInfoMessage(const std::u16string& text, const std::u16string& caption);
// A Yes/No question; 1 for Yes (callers test for 1), 2 for No.
int AskYesNo(const std::u16string& text);
// The program's reading of a dialog result (1 Yes or OK, 2 No, 0 Cancel...).
int DialogAnswer(int result);
// Runs the messages that wait.
void ProcessMessages();
void SetBusyCursor(bool busy);

// The program's folder with a trailing separator.
std::u16string GetProgramFolder();
// Hands a file to the desktop's viewer for its kind (the shell's "open").
void OpenWithViewer(const std::u16string& file);
// Appends the names of the ordinary files (attributes exactly "archive") of the folder that match
// the mask; answers the list's count.
int ListFiles(const std::u16string& folder, const std::u16string& mask, std::vector<std::u16string>& list);

// Mode 1: the local host's name; any other mode: its first IPv4 address. Empty when unknown.
std::u16string GetLocalHostInfo(int mode);
// 1 when a network connection is up, 0 otherwise.
int IsInternetConnected();

inline constexpr char16_t kProgramTitle[] = u"Veldra PRO";
