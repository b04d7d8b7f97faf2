#pragma once
// The program's small shared services: number texts, the information and confirmation boxes, the
// program folder and the busy cursor.
#include "app/model/decimal_text.h"
#include "app/desktop/info_message.h"

#include <string>
#include <vector>

// A Yes/No question; 1 for Yes (callers test for 1), 2 for No.
int AskYesNo(const std::u16string& text);
// The program's reading of a dialog result (1 Yes or OK, 2 No, 0 Cancel...).
int DialogAnswer(int result);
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
