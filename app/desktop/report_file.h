#pragma once
// The report text file: its users write their lines into the stream while it is open; Show hands
// the file to the desktop's viewer for its kind.
#include <fstream>
#include <memory>
#include <string>

class cRapport {
public:
    // Closes the current stream, then opens the file: appended to when it exists and the append flag
    // is set, emptied when it exists otherwise, created when missing. False when it cannot be opened.
    bool Open(const std::u16string& name);
    void Close();
    // Closes the stream and opens the file with the desktop's viewer.
    void Show();

    std::unique_ptr<std::fstream> stream;
    std::u16string fileName;
    int append = 0;
};
