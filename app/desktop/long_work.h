#pragma once
// Long work of the program's lower folders (exports of GIS files, table fills), shown by the shell:
// the shell registers for the whole run how a work shows its progress and takes a cancel. Without a
// registration the work runs to its end unseen.
#include <functional>
#include <memory>
#include <string>

class LongWork {
public:
    virtual ~LongWork() = default;
    // done of total; false once the user cancelled.
    virtual bool Step(int done, int total) = 0;
};

using LongWorkStarter = std::function<std::unique_ptr<LongWork>(const std::u16string& caption)>;

// None: no work is shown. The shell takes its starter back when it goes.
void SetLongWorkStarter(LongWorkStarter starter);
// The work of that caption ("Exportation de routes.shp") begun; it ends with the answer.
std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption);
