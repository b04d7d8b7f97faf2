#pragma once
// What the attribute table windows need of the program around them. The workspace, which owns the
// windows the tables report to, answers for them and hands itself to each window it makes; the
// windows have no other way to the program.
#include "app/desktop/long_work.h"

#include <memory>
#include <optional>
#include <string>

class TableWindowServices {
public:
    virtual ~TableWindowServices() = default;
    // Switches the drawing's selection events to the table windows on or off.
    virtual void ListenToSelection(bool on) = 0;
    // The user's temporary folder, where the checks and inventory reports are written.
    virtual std::u16string TemporaryFolder() const = 0;
    // Where the inventory report finds its template and logo, ending with a separator.
    virtual std::u16string InventoryTemplateFolder() const = 0;
    // Opens a report the user asked to see.
    virtual void ShowReport(const std::u16string& file) = 0;
    // The MIF coordinate-system table ("FormatMIF.dat") the exports offer; empty when there is none.
    virtual std::u16string GisSystemTablePath() const = 0;
    // The code of the system chosen for a MIF export (empty: not defined); none when the user
    // cancels. The layer's own system is given as an item of the list ("code padded to eight
    // characters, then its name"), shown chosen and offered when the list lacks it; empty when the
    // layer has none.
    virtual std::optional<std::u16string> AskGisSystem(const std::u16string& layerItem) = 0;
    // Begins the long work of that caption (a table's fill, an export), shown to the user.
    virtual std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) = 0;
};

// The work begun by a window's services; a window handed none runs its work unseen.
inline std::unique_ptr<LongWork> TableLongWork(TableWindowServices* services, const std::u16string& caption)
{
    return services ? services->StartLongWork(caption) : BeginLongWork({}, caption);
}
