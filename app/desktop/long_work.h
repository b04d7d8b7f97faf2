#pragma once
// Long work of the program's lower folders (exports of GIS files, table fills), shown by the shell:
// the shell registers in the program's context how a work shows its progress and takes a cancel.
// Without a registration, or without a program, the work runs to its end unseen.
#include "app/model/program_context.h"

#include <memory>
#include <string>

class LongWork {
public:
    virtual ~LongWork() = default;
    // done of total; false once the user cancelled.
    virtual bool Step(int done, int total) = 0;
};

// None: no work is shown. Nothing is registered without a program.
void SetLongWorkStarter(LongWorkStarter starter);
// The work of that caption ("Exportation de routes.shp") begun; it ends with the answer.
std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption);
