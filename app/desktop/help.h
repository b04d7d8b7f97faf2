#pragma once
// The program's help: its HTML help document in the program's folder, opened by the desktop's
// program for that kind of file, from the "Aide" menu and on the engine's help requests (F1, "Aide").
#include <string>

// The help file's name in the program's folder := name; the program sets it once when it starts.
void SetHelpFileName(std::u16string name);
// The help file's full name: the program's folder followed by the help file's name.
std::u16string HelpFilePath();

// Opens the help file; a missing file is named in a message instead. The desktop's opener takes a
// file and no place in it, so every topic opens the file at its start.
void ShowHelpTopic(int topic);
