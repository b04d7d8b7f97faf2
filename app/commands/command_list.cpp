/*
 * Owns the command objects in one vector and passes engine events on to the one whose handle the
 * event carries. Build and Insert fill the vector and RegisterAll obtains the handles; until then
 * no event can match, because HasHandle refuses a null handle. The routers call FindByHandle,
 * which moves current to the command found, and act through current straight away. A lookup by id
 * moves current as well. SetView stores the view and copies the pointer into the commands in the
 * list.
 */
#include "app/commands/command_list.h"

#include "app/commands/line_command.h"
#include "app/commands/measure_command.h"
#include "app/commands/pick_command.h"
#include "app/commands/rotation_command.h"
#include "app/commands/survey_computations_command.h"
#include "app/commands/symbol_command.h"
#include "app/commands/transformation_commands.h"

#include <algorithm>

void cLCmd::Build(ccBlock::Redeemer redeemHandle)
{
    items.push_back(std::make_unique<ccSelect>(program_command_id::Select, u"Select"));
    items.push_back(std::make_unique<ccRotation>(program_command_id::Rotation, u"Rotation"));
    items.push_back(std::make_unique<ccEmptyTransformation>(program_command_id::Homographie, u"HOMOGRAPHIE"));
    items.push_back(std::make_unique<ccEmptyTransformation>(program_command_id::Helmert, u"HELMERT"));
    items.push_back(std::make_unique<ccBlock>(program_command_id::Symbole, u"SYMBOLE", redeemHandle));
    items.push_back(std::make_unique<ccBlock>(program_command_id::Survol, u"SURVOL", redeemHandle));
    items.push_back(std::make_unique<ccLigne>(program_command_id::Ligne, u"LIGNE", false));
    items.push_back(std::make_unique<ccLigne>(program_command_id::Contour, u"CONTOUR", true));
    items.push_back(std::make_unique<ccMesure>(program_command_id::Mesure, u"MESURE"));
    items.push_back(std::make_unique<ccSegment>(program_command_id::Calculs, u"CALCULS"));
    // Passing the stored view on gives the commands just built the view that SetView may have
    // received while the list was still empty.
    SetView(view);
}

void cLCmd::Insert(std::unique_ptr<ccCmd> command)
{
    command->view = view;
    // Finds the first larger id: 30006 lands after 30005 and before 30007, and an equal id goes
    // behind those present. This relies on ascending ids, the order in which Build appends.
    const auto after =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->id > command->id; });
    items.insert(after, std::move(command));
}

ccCmd* cLCmd::Get(int i) const
{
    return i >= 0 && i < Count() ? items[static_cast<size_t>(i)].get() : nullptr;
}

void cLCmd::RegisterAll(KxHandle window)
{
    // A refused registration leaves the handle null, so a later call tries that command again.
    for (const auto& command : items)
        if (!command->handle)
            command->Register(window);
}

ccCmd* cLCmd::FindByHandle(KxHandle handle)
{
    for (const auto& command : items)
        if (command->HasHandle(handle))
            return current = command.get();
    return nullptr;
}

ccCmd* cLCmd::FindById(int id)
{
    for (const auto& command : items)
        if (command->id == id)
            return current = command.get();
    return nullptr;
}

void cLCmd::SetView(CommandView* newView)
{
    view = newView;
    for (const auto& command : items)
        command->view = newView;
}

void cLCmd::DeleteAll()
{
    // current points into items without owning anything, so it is cleared before the commands are
    // destroyed.
    current = nullptr;
    items.clear();
}

int cLCmd::Start(KxHandle handle, int param)
{
    return FindByHandle(handle) ? current->Start(param) : 0;
}

void cLCmd::Finish(KxHandle handle)
{
    if (FindByHandle(handle))
        current->Finish();
}

void cLCmd::MouseDown(KxHandle handle, int button, int keys, int px, int py, double x, double y)
{
    if (FindByHandle(handle))
        current->MouseDown(button, keys, px, py, x, y);
}

void cLCmd::MouseUp(KxHandle handle, int button, int keys, int px, int py, double x, double y)
{
    if (FindByHandle(handle))
        current->MouseUp(button, keys, px, py, x, y);
}

void cLCmd::MouseMove(KxHandle handle, KxHandle dc, int flags, int px, int py, double x, double y)
{
    if (FindByHandle(handle))
        current->MouseMove(dc, flags, px, py, x, y);
}

void cLCmd::String(KxHandle handle, const std::u16string& text)
{
    if (FindByHandle(handle))
        current->String(text);
}
