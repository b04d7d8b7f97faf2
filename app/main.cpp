// VELDRA_PRO: shows its main window on the X display that DISPLAY names.
#include "app/main_window/program_entry.h"

#include "platform/display/display.h"

#include <cstdio>

int main()
{
    if (!platform::StartDisplay()) {
        std::fputs("VELDRA_PRO : aucun affichage X disponible (variable DISPLAY), le programme ne peut pas démarrer.\n",
                   stderr);
        return 1;
    }
    const int code = RunProgram();
    platform::StopDisplay();
    return code;
}
