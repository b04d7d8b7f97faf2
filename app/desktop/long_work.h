#pragma once
// Long work of the program's lower folders (exports of GIS files, table fills, take-offs), shown by
// the shell: each part that runs such work is handed, when it is built, how a work shows its progress
// and takes a cancel. A part handed nothing runs its work to the end unseen.
#include <functional>
#include <memory>
#include <string>

class LongWork {
public:
    virtual ~LongWork() = default;
    // done of total (a total of 0: not counted yet); false once the user cancelled.
    virtual bool Step(int done, int total) = 0;
};

// Begins the work of that caption ("Exportation de routes.shp"); the work ends with the answer.
using LongWorkStarter = std::function<std::unique_ptr<LongWork>(const std::u16string& caption)>;

// The work begun by the starter; without a starter, work nobody shows, which always goes on.
std::unique_ptr<LongWork> BeginLongWork(const LongWorkStarter& starter, const std::u16string& caption);
