#include "app/gis/mif_layer.h"

#include "app/gis/mif_file.h"
#include "app/model/curve_entities.h"
#include "app/model/drawing_holder.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/extra_data.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/text_entities.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace mif_layer_detail {

constexpr int kMifSourceKind = 1002;

std::optional<std::string> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entity made of the object, held by the returned wrapper's handle; texts lie on the current
// layer, which is the import's.
KxHandle MakeEntity(KxHandle block, const Mif::Object& object)
{
    using Kind = Mif::Object::Kind;
    switch (object.kind) {
    case Kind::Polyline: {
        cPline pline;
        if (!pline.AddToBlock(block, 0, object.closed ? 1 : 0, 0))
            return nullptr;
        int added = 0;
        for (const std::vector<Mif::Vertex>& path : object.paths) {
            for (const Mif::Vertex& v : path) {
                pline.AddVertex(nullptr, v.x, v.y, v.z);
                ++added;
            }
            if (!path.empty())
                pline.SetVertexPathEnd(added - 1, true);
        }
        pline.SetClosed(object.closed);
        return pline.GetHandle();
    }
    case Kind::Point:
        return cPoint().Create(block, object.paths[0][0].x, object.paths[0][0].y, 0);
    case Kind::Rectangle: {
        const Mif::Vertex& a = object.paths[0][0];
        const Mif::Vertex& b = object.paths[0][1];
        return cRect().Create(block, 0, (a.x + b.x) / 2, (a.y + b.y) / 2, b.x - a.x, b.y - a.y, 0);
    }
    case Kind::Text: {
        cText text;
        if (text.Create(block, object.text, object.paths[0][0].x, object.paths[0][0].y)) {
            text.SetAlign(object.align);
            text.SetAngle(object.angle);
        }
        return text.GetHandle();
    }
    }
    return nullptr;
}

// The table description: the system name, then the columns, as the attribute tables read them.
void WriteTableDescription(cTable& layer, const std::u16string& systemName, const std::u16string& definitions)
{
    cXData data(layer.GetXDataText());
    data.RemoveKey(u"COL");
    data.SetValue(u"SIG", u"SYS=" + systemName + kXDataSeparator + u"COL=" + definitions);
    layer.SetXDataText(data.text);
}

} // namespace mif_layer_detail

using namespace mif_layer_detail;

std::u16string MifLayerName(const std::u16string& mifPath)
{
    return u"MIF_" + std::filesystem::path(mifPath).stem().u16string();
}

MifImport ImportMifLayer(KxHandle drawing, const std::u16string& mifPath, const std::u16string& systemTable)
{
    MifImport result;
    const std::filesystem::path mif(mifPath);
    const std::optional<std::string> mifBytes = mifPath.empty() ? std::nullopt : FileBytes(mif);
    if (!mifBytes) {
        result.message = u"Fichier " + mifPath + u" introuvable";
        return result;
    }
    const std::filesystem::path midPath = std::filesystem::path(mif).replace_extension(".MID");
    std::optional<std::string> midBytes = FileBytes(midPath);
    if (!midBytes) // the pair may be written in lower case
        midBytes = FileBytes(std::filesystem::path(mif).replace_extension(".mid"));
    const std::string_view midView = midBytes ? std::string_view(*midBytes) : std::string_view();
    Mif::Contents contents;
    result.message = Mif::Read(*mifBytes, midBytes ? &midView : nullptr, mifPath, contents);
    if (!result.message.empty())
        return result;

    cTable layer;
    result.layer = SelectOrCreateLayer(layer, drawing, MifLayerName(mifPath), u"7", nullptr, 0);
    layer.ClearLayer(nullptr);
    layer.SetProp1017(-kMifSourceKind);
    layer.SetSourceKind(midBytes ? kMifSourceKind : 0);
    if (!midBytes)
        result.message = u"Pas de fichier " + midPath.u16string() + u" Uniquement chargement du dessin";

    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock);
    for (const Mif::Object& object : contents.objects) {
        cEnt entity(MakeEntity(block, object));
        if (!entity.GetHandle() || object.kind == Mif::Object::Kind::Text)
            continue;
        entity.SetKey(object.number);
        entity.SetLayer(result.layer);
        entity.Update();
        for (size_t i = 0; i < object.values.size(); ++i)
            if (!object.values[i].empty())
                entity.SetNumberedValue(static_cast<int>(i), object.values[i]);
    }
    WriteTableDescription(layer, Mif::SystemNameOfClause(systemTable, contents.coordSys),
                          Mif::ColumnDefinitions(contents.columns));
    cDrw(drawing).RegenViews();
    return result;
}
