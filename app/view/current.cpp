/*
 * Keeps the address of the view pointer, not the view, so each call reads its present value.
 */
#include "app/view/current.h"

namespace current_detail {

ccOrv* const* holder = nullptr;

} // namespace current_detail

void SetCurrentViewHolder(ccOrv* const* holder)
{
    current_detail::holder = holder;
}

ccOrv* CurrentView()
{
    using current_detail::holder;
    return holder ? *holder : nullptr;
}
