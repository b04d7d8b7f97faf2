#pragma once
// The program's entry: the help file's name, the user's folders, the main window and the message
// loop until the main window closes. Answers the exit code.
int RunProgram();
