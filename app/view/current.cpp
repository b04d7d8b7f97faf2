#include "app/view/current.h"

ccOrv* V = nullptr;
TFormG* G = nullptr;
WorkspaceQuestions* Questions = nullptr;
