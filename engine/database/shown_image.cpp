#include "database/shown_image.h"

namespace kx {

namespace shown_image_detail {

// Filled by a static registration, which may run before any other static of this file is built.
KxShownImageQuery& TheQuery()
{
    static KxShownImageQuery query = nullptr;
    return query;
}

} // namespace shown_image_detail

void RegisterShownImageQuery(KxShownImageQuery query)
{
    shown_image_detail::TheQuery() = query;
}

KxDbTableRecord* ShownImageOf(const KxDbEntity& entity)
{
    const KxShownImageQuery query = shown_image_detail::TheQuery();
    return query ? query(entity) : nullptr;
}

} // namespace kx
