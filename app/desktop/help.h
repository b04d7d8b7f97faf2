#pragma once
// The program's help: its HTML help document in the program's folder, opened by the desktop's
// program for that kind of file, from the "Aide" menu and on the engine's help requests (F1, "Aide").
#include <string>

// The full name of the help file of that name in the program's folder.
std::u16string HelpFilePath(const std::u16string& name);

// Opens the help file (a full name); a missing file is named in a message instead. The desktop's
// opener takes a file and no place in it, so every topic opens the file at its start.
void ShowHelpTopic(const std::u16string& helpFile, int topic);
