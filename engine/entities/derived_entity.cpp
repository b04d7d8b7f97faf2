#include "entities/derived_entity.h"

#include "database/entity.h"

namespace kx {

void TakeSourceProperties(KxDbEntity& made, const KxDbEntity& source)
{
    KxDbEntity::CopyProps(made, source, true);
    made.SetFlagBits(kEntFlagHasXData, false);
}

bool AnswerOneMade(KxDbEntity& made, int* count, KxDbEntity** out)
{
    if (count)
        *count = 1;
    if (out)
        *out = &made;
    return true;
}

} // namespace kx
