/*
 * Keeps one program-wide pointer to the table windows' services, null until it is set; nothing
 * here owns or frees the object.
 */
#include "app/tables/table_window_services.h"

namespace table_window_services_detail {

TableWindowServices*& Services()
{
    static TableWindowServices* services = nullptr;
    return services;
}

} // namespace table_window_services_detail

void SetTableWindowServices(TableWindowServices* services)
{
    table_window_services_detail::Services() = services;
}

TableWindowServices* FindTableWindowServices()
{
    return table_window_services_detail::Services();
}
