#pragma once
// A MIF/MID pair brought into a drawing as the layer "MIF_" + file name: one entity per object in the
// model space, keyed by its object number, its .MID row as its attribute values and the columns as
// the layer's table description.
#include "app/gis/gis_user_dialog.h"
#include "engine/api/Kadrix.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Mif {
struct Object;
}

// The plain geometry of an entity as the GIS files take it: a polyline of paths (closed for the
// closed kinds; arcs and ellipses as vertices along them), a point or a text. False for a kind that
// has none.
bool ExchangeObjectOfEntity(KxHandle entity, Mif::Object& object);

// The coordinate-system table ("FormatMIF.dat", in the Windows code page); none when unreadable.
std::optional<std::u16string> ReadMifSystemTable(const std::filesystem::path& path);

// The .MID file of a pair: ".mid" beside a ".mif" named in lower case, else ".MID".
std::filesystem::path MidPathOf(const std::filesystem::path& mif);

// The layer "MIF_<file name>", made or emptied; when a layer of that name exists the user is asked to
// replace it, and null is answered when they decline. The pair is read first: a missing or damaged
// .MIF leaves the drawing unchanged and is told. A missing .MID (only the drawing is read), column
// names that had to change and rows with no object the layer can hold (left out) are told in one
// notice. systemTable is the coordinate-system table text. An import cancelled through the dialog's
// progress leaves the drawing as it was and answers null, untold.
KxHandle ImportMifLayer(KxHandle drawing, const std::filesystem::path& mifPath, const GisUserDialog& user,
                        const std::u16string& systemTable);

// The item the coordinate-system question shows for the layer's own system, its code padded to eight
// characters then its description: the table's system the layer is labelled with or, for a system of
// the imported file the table does not name (its clause, or its ".prj"'s, MifClauseOfProjection),
// kSourceSystemCode; empty when the layer has none MIF can say.
std::u16string MifSystemItem(KxHandle layer, const std::u16string& systemTable);

struct MifExport {
    bool cancelled = false; // the question or the progress was cancelled: nothing written, nothing changed
    std::u16string message; // empty when both files were written, otherwise what to tell
    std::u16string note;    // written: what the files do not keep as the layer held it, empty when nothing
};

// Writes the entities (the rows of the layer's table, in order: polylines, lines, arcs, ellipses, the
// kinds of one insertion point, texts) with their attribute values as a .MIF and its .MID; the kinds
// that have no MIF object are left out of both files. The dialog's coordinate-system question is asked
// when the system table is not empty, with the layer's MifSystemItem, and the name chosen becomes the
// layer's. The CoordSys clause is the table's for that name;
// the layer's own system (kSourceSystemCode, or its name when it came with a clause, or no question)
// is written with the clause of its imported file or of its ".prj"; a name other than the layer's
// drops that clause. An undefined system (no table, or the empty name) is written as a plane in metres
// bounding the objects, and a ".prj" MIF cannot say is told in the note; a name the table does not
// list writes nothing. Both files are written beside the path first and replace the earlier pair only
// once both are whole: a failure leaves the earlier files as they were and nothing of its own. The note also tells what the files write
// otherwise (ExportLossNote).
// The dialog's progress hears of each entity read (done of total); false cancels the export before
// anything is written or changed.
MifExport ExportMifLayer(KxHandle layer, const std::vector<KxHandle>& entities, const std::filesystem::path& mifPath,
                         const GisUserDialog& user, const std::u16string& systemTable);
