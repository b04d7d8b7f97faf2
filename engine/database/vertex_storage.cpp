// Where vertices live: one pool for the library, its free slots taken again by the next vertex of
// any drawing.
#include "database/vertex.h"

#include "foundation/fixed_size_pool.h"

#include <new>

namespace kx {

namespace vertex_storage_detail {

// It outlives every static destructor and goes when the library is unloaded; a vertex destroyed after
// that (a static's) finds no pool and leaves its slot to the blocks already freed.
FixedSizePool* g_pool = nullptr;

__attribute__((destructor)) void FreeVertexPool()
{
    delete g_pool;
    g_pool = nullptr;
}

} // namespace vertex_storage_detail

void* KxVertex::operator new(size_t size)
{
    using vertex_storage_detail::g_pool;
    if (size != sizeof(KxVertex))
        return ::operator new(size);
    if (!g_pool)
        g_pool = new FixedSizePool(sizeof(KxVertex));
    return g_pool->Allocate();
}

void KxVertex::operator delete(void* vertex, size_t size)
{
    using vertex_storage_detail::g_pool;
    if (size != sizeof(KxVertex))
        ::operator delete(vertex);
    else if (g_pool)
        g_pool->Free(vertex);
}

} // namespace kx
