/*
 * Lets a caller fill a named layer, asking the user only when the drawing already has it.
 */
#include "app/gis/gis_user_dialog.h"

#include "app/model/table_cursor.h"

bool MayFillLayer(KxHandle drawing, const std::u16string& name, const GisUserDialog& user)
{
    cTable layer;
    layer.InitLayers();
    return !layer.FindByName(drawing, name) || user.askYesNo(u"Le Layer '" + name + u"' existe déjà on remplace ?");
}
