#pragma once
// How the GIS imports and exports ask the user and tell them what happened: one set of answers,
// which the program fills with its boxes and the tests with their own.
#include "engine/api/Kadrix.h"

#include <functional>
#include <string>

// The questions and notices of an import or export, answered by the program's boxes.
struct GisUserDialog {
    std::function<bool(const std::u16string& question)> askYesNo;
    std::function<void(const std::u16string& text)> inform;
    // Told how far a long import or export is (done of total); answers false when the user cancels
    // it. None: the work runs to its end.
    std::function<bool(int done, int total)> progress;

    bool GoesOn(int done, int total) const { return !progress || progress(done, total); }
};

// True when the drawing has no layer of that name or the user agrees to replace it.
bool MayFillLayer(KxHandle drawing, const std::u16string& name, const GisUserDialog& user);
