#pragma once
// The raster image an entity shows. The kinds that show one live above the database, so the one
// that does registers how to find it when the engine's objects load; the drawing then counts an
// image's users without knowing the kinds.

namespace kx {

class KxDbEntity;
class KxDbTableRecord;

// The image the entity shows, or none.
using KxShownImageQuery = KxDbTableRecord* (*)(const KxDbEntity& entity);

// A second registration replaces the first.
void RegisterShownImageQuery(KxShownImageQuery query);
// None for an entity that shows no image, or before any kind registered.
KxDbTableRecord* ShownImageOf(const KxDbEntity& entity);

} // namespace kx
