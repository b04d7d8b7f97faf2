#include "app/view/current.h"

ccOrv* CurrentView()
{
    ProgramContext* program = FindProgram();
    return program ? program->view : nullptr;
}
