#pragma once
// How the GIS imports and exports ask the user and tell them what happened: one set of answers,
// which the program fills with its boxes and the tests with their own.
#include "engine/api/Kadrix.h"

#include <functional>
#include <optional>
#include <string>

// The questions and notices of an import or export, answered by the program's boxes.
struct GisUserDialog {
    std::function<bool(const std::u16string& question)> askYesNo;
    std::function<void(const std::u16string& text)> inform;
    // Told how far a long import or export is (done of total; a total of 0 while the work does not
    // know it yet); answers false when the user cancels it. None: the work runs to its end.
    std::function<bool(int done, int total)> progress;
    // The coordinate system a MIF export writes: the code chosen (empty: left undefined), none when
    // the user cancels. The layer's own system is given as an item of the list ("code padded to eight
    // characters, then its name"), shown chosen and offered when the list lacks it; empty when the
    // layer has none. None: the export asks nothing.
    std::function<std::optional<std::u16string>(const std::u16string& layerItem)> chooseSystem = {};

    bool GoesOn(int done, int total) const { return !progress || progress(done, total); }
};

// True when the drawing has no layer of that name or the user agrees to replace it.
bool MayFillLayer(KxHandle drawing, const std::u16string& name, const GisUserDialog& user);
