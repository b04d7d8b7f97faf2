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

// Writes the archive anew with one entry, the source file deflated under its name without folder
// (64-bit sizes when it needs them). When the source is missing or the archive cannot be written,
// says so, leaves any earlier archive untouched and answers false.
bool ZipSingleFile(const std::u16string& source, const std::u16string& archive);
