#include "app/gis/mif_layer.h"

#include "app/gis/export_losses.h"
#include "app/gis/layer_source_system.h"
#include "app/gis/mif_file.h"
#include "app/gis/shapefile_projection.h"
#include "app/model/curve_entities.h"
#include "app/model/curve_outline.h"
#include "app/model/drawing_holder.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/entity_factory.h"
#include "app/model/extra_data.h"
#include "app/model/layer_replacement.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/text_entities.h"
#include "platform/core/code_page.h"
#include "platform/core/mapped_file.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/core/outside_file.h"
#include "platform/core/staging_folder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace mif_layer_detail {

std::optional<std::string> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The polar angle about the centre, from the half width's direction, of the point of an ellipse of
// half axes a and b at the parameter t (radians).
double PolarOfParameter(double a, double b, double t)
{
    return std::atan2(b * std::sin(t), a * std::cos(t));
}

// An arc or a whole ellipse bounded by the object's box: a circle's as a circle or an arc, any other
// as an ellipse; none for a box without width or height.
KxHandle MakeCurve(KxHandle block, const Mif::Object& object)
{
    const Mif::Vertex& p = object.paths[0][0];
    const Mif::Vertex& q = object.paths[0][1];
    const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2;
    const double a = std::abs(q.x - p.x) / 2, b = std::abs(q.y - p.y) / 2;
    if (!(a > 0) || !(b > 0))
        return nullptr;
    if (object.kind == Mif::Object::Kind::Ellipse)
        return a == b ? EngineApi::kxBlockAddCircle(block, cx, cy, a, 0)
                      : EngineApi::kxBlockAddEllipse(block, cx, cy, a, b, 0, 0, 2 * M_PI);
    // Counter-clockwise from the start to the end; equal angles go the whole way round.
    const double from = object.arcStart * M_PI / 180;
    const double to = object.arcEnd * M_PI / 180;
    const double start = PolarOfParameter(a, b, from);
    double span = std::remainder(PolarOfParameter(a, b, to) - start, 2 * M_PI);
    if (span <= 0)
        span += 2 * M_PI;
    return a == b ? EngineApi::kxBlockAddArc(block, cx, cy, a, start, span)
                  : EngineApi::kxBlockAddEllipse(block, cx, cy, a, b, 0, start, span);
}

// The entity made of the object, held by the returned wrapper's handle; texts lie on the current
// layer, which is the import's. A multipoint's points after its first are added to `more`.
KxHandle MakeEntity(KxHandle block, const Mif::Object& object, std::vector<KxHandle>& more)
{
    using Kind = Mif::Object::Kind;
    switch (object.kind) {
    case Kind::Polyline: {
        cPline pline;
        // Built open and closed once whole: marking a path's end on a closed polyline walks back to
        // its first vertex, every ring again.
        if (!pline.AddToBlock(block, 0, 0, 0))
            return nullptr;
        for (const std::vector<Mif::Vertex>& path : object.paths)
            pline.AddPath(path);
        pline.SetClosed(object.closed);
        return pline.GetHandle();
    }
    case Kind::Point: {
        const KxHandle first = cPoint().Create(block, object.paths[0][0].x, object.paths[0][0].y, 0);
        for (size_t i = 1; i < object.paths[0].size(); ++i)
            if (const KxHandle point = cPoint().Create(block, object.paths[0][i].x, object.paths[0][i].y, 0))
                more.push_back(point);
        return first;
    }
    case Kind::Arc:
    case Kind::Ellipse:
        return MakeCurve(block, object);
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

// The MIF type of a column definition "nnnName\\letter\\size\\name": Integer for N and I (a
// Decimal without decimals past nine digits, which a MIF Integer of 32 bits cannot hold), a real
// for R and E (Decimal(w,d) with a size, Float without) and for D (the reals of a shapefile), Char(n)
// for the others, texts, URLs, pictures and documents (254 without a size, the longest a MIF text
// may be).
Mif::Column ColumnOfDefinition(const std::u16string& definition)
{
    std::vector<std::u16string> parts(1);
    for (char16_t c : definition)
        if (c == u'\\')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    Mif::Column column{parts.size() > 3 ? parts[3] : parts[0].substr(std::min<size_t>(3, parts[0].size())), u""};
    const std::u16string letter = parts.size() > 1 ? parts[1] : u"";
    const std::u16string size = parts.size() > 2 ? parts[2] : u"";
    const size_t point = size.find(u'.');
    const std::u16string whole = size.substr(0, point);
    if ((letter == u"N" || letter == u"I") && platform::ParseInteger(whole) > 9)
        column.type = u"Decimal(" + whole + u",0)";
    else if (letter == u"N" || letter == u"I")
        column.type = u"Integer";
    else if ((letter == u"R" || letter == u"E") && whole.empty())
        column.type = u"Float";
    else if (letter == u"R" || letter == u"E" || letter == u"D")
        column.type = u"Decimal(" + (whole.empty() ? u"20" : whole) + u"," +
            (point == std::u16string::npos ? u"0" : size.substr(point + 1)) + u")";
    else
        column.type = u"Char(" + (whole.empty() ? u"254" : whole) + u")";
    return column;
}

std::vector<Mif::Column> ColumnsOfLayer(const cTable& layer)
{
    std::vector<Mif::Column> columns;
    // Read in place: erasing each definition from the front would move the rest once per column.
    const std::u16string definitions = layer.GetXDataValue(u"COL");
    for (std::u16string_view definition : LayerColumnDefinitions(definitions))
        if (!definition.empty())
            columns.push_back(ColumnOfDefinition(std::u16string(definition)));
    return columns;
}

} // namespace mif_layer_detail

using namespace mif_layer_detail;

bool ExchangeObjectOfEntity(KxHandle handle, Mif::Object& object)
{
    using Kind = Mif::Object::Kind;
    cEnt entity(handle);
    const int geometryClass = GeometryClassOfType(entity.GetType() + (cPline(handle).IsClosed() ? 1000 : 0));
    // Polylines, lines, arcs, ellipses and rectangles go as the outlines drawn over them, arcs as chords;
    // a circle stays the point at its centre.
    if (CurveOutline outline; entity.GetType() != kxEntCircle && OutlineOf(handle, outline)) {
        object.kind = Kind::Polyline;
        object.paths.clear();
        for (const OutlinePath& path : outline.paths) {
            std::vector<Mif::Vertex>& vertices = object.paths.emplace_back();
            for (const auto& [x, y, z] : path)
                vertices.push_back({x, y, z});
        }
        // A whole ellipse is a line that comes back to its start.
        object.closed = outline.closed && geometryClass != 2;
        if (outline.closed && !object.closed)
            for (std::vector<Mif::Vertex>& vertices : object.paths)
                vertices.push_back(vertices.front());
        return !object.paths.empty() && !object.paths.back().empty();
    }
    if (geometryClass == 1 || geometryClass == 2) {
        int typeCode = 0;
        const std::unique_ptr<cEnt> shape(CreateEntityWrapper(handle, typeCode));
        if (!shape)
            return false;
        object.kind = Kind::Polyline;
        object.closed = geometryClass == 1;
        object.paths.emplace_back();
        double x = 0, y = 0, z = 0;
        int pathEnd = 0;
        for (int i = 0; shape->GetVertex(i, x, y, &z, pathEnd) >= 0; ++i) {
            object.paths.back().push_back({x, y, z});
            if (pathEnd)
                object.paths.emplace_back();
        }
        if (object.paths.back().empty())
            object.paths.pop_back();
        return !object.paths.empty();
    }
    double x = 0, y = 0, z = 0;
    if (!entity.GetInsertion(x, y, z))
        return false;
    object.paths = {{{x, y, 0}}};
    object.kind = geometryClass == 3 ? Kind::Point : Kind::Text;
    if (object.kind == Kind::Text) {
        cText text(handle);
        object.text = text.GetText();
        object.align = text.GetAlign();
        object.angle = text.GetAngle();
        object.height = text.GetHeight();
        object.extent = text.GetTextWidth();
    }
    return true;
}

namespace mif_layer_detail {

// A drawing whose system is not known is written on a plane in metres, bounded by its objects (the
// bounds may not be empty).
std::u16string PlaneClause(const std::vector<Mif::Object>& objects)
{
    double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
    for (const Mif::Object& object : objects)
        for (const std::vector<Mif::Vertex>& path : object.paths)
            for (const Mif::Vertex& v : path) {
                xmin = std::min(xmin, v.x), ymin = std::min(ymin, v.y);
                xmax = std::max(xmax, v.x), ymax = std::max(ymax, v.y);
            }
    if (xmin > xmax)
        xmin = ymin = 0, xmax = ymax = 1;
    const double margin = 1 + 1e-3 * std::max(xmax - xmin, ymax - ymin);
    char text[200];
    std::snprintf(text, sizeof text, "NonEarth Units \"m\" Bounds (%.3f, %.3f) (%.3f, %.3f)", xmin - margin,
                  ymin - margin, xmax + margin, ymax + margin);
    return platform::AnsiToUtf16(text);
}

// The clause of the system the layer's file said: its CoordSys, or the one of its ".prj" when the
// format has one.
std::u16string SourceClause(const SourceSystem& source)
{
    return source.coordSys.empty() ? MifClauseOfProjection(source.prj) : source.coordSys;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

} // namespace mif_layer_detail

using namespace mif_layer_detail;

std::optional<std::u16string> ReadMifSystemTable(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = FileBytes(path);
    if (!bytes)
        return std::nullopt;
    return platform::AnsiToUtf16(*bytes);
}

std::filesystem::path MidPathOf(const std::filesystem::path& mif)
{
    return std::filesystem::path(mif).replace_extension(mif.extension() == ".mif" ? ".mid" : ".MID");
}

KxHandle ImportMifLayer(KxHandle drawing, const std::filesystem::path& mifPath, const GisUserDialog& user,
                        const std::u16string& systemTable)
{
    const std::u16string name = u"MIF_" + platform::PathText(mifPath.stem());
    if (!MayFillLayer(drawing, name, user))
        return nullptr;
    const std::u16string mifText = platform::PathText(mifPath);
    // Both files are read where they lie.
    const platform::MappedFile mifFile(mifPath);
    if (!mifFile.IsOpen()) {
        user.inform(mifFile.Refusal() == platform::OutsideFileRefusal::absent
                        ? u"Fichier " + mifText + u" introuvable"
                        : platform::OutsideFileRefusalText(mifPath, mifFile.Refusal()));
        return nullptr;
    }
    const std::filesystem::path midPath = std::filesystem::path(mifPath).replace_extension(".MID");
    std::filesystem::path midFound = midPath;
    std::optional<platform::MappedFile> midFile(std::in_place, midFound);
    if (midFile->Refusal() == platform::OutsideFileRefusal::absent) // the pair may be written in lower case
        midFile.emplace(midFound.replace_extension(".mid"));
    if (!midFile->IsOpen() && midFile->Refusal() != platform::OutsideFileRefusal::absent) {
        user.inform(platform::OutsideFileRefusalText(midFound, midFile->Refusal()));
        return nullptr;
    }
    const bool withMid = midFile->IsOpen();
    const std::string_view midView = midFile->Bytes();
    Mif::Contents contents;
    std::u16string note = Mif::Read(mifFile.Bytes(), withMid ? &midView : nullptr, mifText, contents);
    if (!note.empty()) {
        user.inform(note);
        return nullptr;
    }
    for (Mif::Column& column : contents.columns)
        MakeColumnNameStorable(column.name, note);

    cTable layer;
    LayerReplacement replacement(drawing, name);
    const KxHandle layerHandle = SelectOrCreateLayer(layer, drawing, name, u"7", nullptr, 0);
    const KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock);
    const int count = static_cast<int>(contents.objects.size());
    std::vector<std::u16string> columnKeys;
    for (size_t i = 0; i < contents.columns.size(); ++i)
        columnKeys.push_back(NumberedXDataKey(static_cast<int>(i)));
    // A row's values go to its entity in one write; the text's room serves every row.
    cXData values;
    std::vector<KxHandle> made;
    int flat = 0;
    for (int done = 0; done < count; ++done) {
        if (!user.GoesOn(done, count))
            return nullptr;
        const Mif::Object& object = contents.objects[done];
        made.clear();
        const KxHandle first = MakeEntity(block, object, made);
        if (first)
            made.insert(made.begin(), first);
        else
            flat += object.kind == Mif::Object::Kind::Arc || object.kind == Mif::Object::Kind::Ellipse;
        for (KxHandle handle : made)
            replacement.Added(handle);
        if (made.empty() || object.kind == Mif::Object::Kind::Text)
            continue;
        values.text.clear();
        for (size_t i = 0; i < object.values.size() && i < columnKeys.size(); ++i)
            if (!object.values[i].empty())
                values.AddNewAttributeValue(columnKeys[i], object.values[i]);
        // The points of a multipoint and the parts of a collection each carry its number and row.
        for (KxHandle handle : made) {
            cEnt entity(handle);
            entity.SetKey(object.number);
            entity.SetLayer(layerHandle);
            if (!values.text.empty())
                entity.SetXDataText(values.text);
            entity.Update();
        }
    }
    if (!replacement.Complete([&] { return user.GoesOn(count, count); }))
        return nullptr;
    layer.SetProp1017(-kSourceMifMid);
    layer.SetSourceKind(withMid ? kSourceMifMid : 0);
    if (!withMid)
        note = u"Pas de fichier " + platform::PathText(midPath) + u" Uniquement chargement du dessin";
    else if (!note.empty())
        note = mifText + u" : " + note;
    if (contents.leftOut > 0)
        note += (note.empty() ? u"" : u"\n") + mifText + u" : " + platform::FormatInteger(contents.leftOut) +
            u" objet(s) sans géométrie lisible non importé(s)";
    if (flat > 0)
        note += (note.empty() ? u"" : u"\n") + mifText + u" : " + platform::FormatInteger(flat) +
            u" arc(s) ou ellipse(s) sans largeur ou sans hauteur non importé(s)";
    if (contents.roundedCorners > 0)
        note += (note.empty() ? u"" : u"\n") + mifText + u" : " + platform::FormatInteger(contents.roundedCorners) +
            u" rectangle(s) arrondi(s) importé(s) à angles droits";
    // The layer keeps the file's clause, named when the table lists it.
    SetLayerSourceSystem(layer, {.prj = {}, .coordSys = contents.coordSys});
    WriteLayerTableDescription(layer, Mif::SystemNameOfClause(systemTable, contents.coordSys),
                               Mif::ColumnDefinitions(contents.columns));
    if (!note.empty())
        user.inform(note);
    return layerHandle;
}

std::u16string MifSystemItem(KxHandle layer, const std::u16string& systemTable)
{
    const cTable table = cTable::AttachLayer(layer);
    std::u16string code = LayerSystemName(table);
    std::u16string description = Mif::DescriptionOfSystemName(systemTable, code);
    if (code.empty()) {
        const std::u16string clause = SourceClause(GetLayerSourceSystem(table));
        if (clause.empty())
            return {};
        code = kSourceSystemCode;
        description = u"Syst\u00E8me du fichier import\u00E9 (" + clause + u")";
    }
    return code + std::u16string(code.size() < 8 ? 8 - code.size() : 1, u' ') +
        (description.empty() ? code : description);
}

MifExport ExportMifLayer(KxHandle layer, const std::vector<KxHandle>& entities, const std::filesystem::path& mif,
                         const GisUserDialog& user, const std::u16string& systemTable)
{
    MifExport result;
    cTable table = cTable::AttachLayer(layer);
    const std::u16string layerSystem = LayerSystemName(table);
    SourceSystem source = GetLayerSourceSystem(table);
    const std::u16string sourceClause = SourceClause(source);
    // Without a question, the system the layer came with is written back.
    std::u16string systemName = sourceClause.empty() ? u"" : kSourceSystemCode;
    if (!systemTable.empty() && user.chooseSystem) {
        const std::optional<std::u16string> chosen = user.chooseSystem(MifSystemItem(layer, systemTable));
        if (!chosen) {
            result.cancelled = true;
            return result;
        }
        systemName = *chosen;
    }
    Mif::Contents contents;
    // The layer's own system is written as its file said it; another one named labels the layer
    // with it from now on.
    if (systemName == kSourceSystemCode) {
        contents.coordSys = sourceClause;
        systemName = layerSystem;
    } else if (!systemName.empty() && systemName == layerSystem && !source.coordSys.empty()) {
        contents.coordSys = source.coordSys;
    } else if (!systemName.empty()) {
        contents.coordSys = Mif::ClauseOfSystemName(systemTable, systemName);
        if (contents.coordSys.empty()) {
            result.message = u"Syst\u00E8me de coordonn\u00E9es '" + systemName + u"' inconnu";
            return result;
        }
        if (systemName != layerSystem)
            source = {};
    }
    contents.columns = ColumnsOfLayer(table);
    const int total = static_cast<int>(entities.size());
    for (int done = 0; done < total; ++done) {
        if (!user.GoesOn(done, total)) {
            result.cancelled = true;
            return result;
        }
        const KxHandle e = entities[done];
        Mif::Object object;
        if (!e || !ExchangeObjectOfEntity(e, object))
            continue;
        object.number = static_cast<int>(contents.objects.size()) + 1;
        object.values = cEnt(e).GetAttributeValues(contents.columns.size());
        contents.objects.push_back(std::move(object));
    }
    // Only a layer that has a table keeps the system chosen.
    if (!cXData(table.GetXDataText()).GetWholeValue(u"SIG").empty()) {
        SetLayerSourceSystem(table, source);
        WriteLayerTableDescription(table, systemName, table.GetXDataValue(u"COL"));
    }
    std::vector<std::u16string> notes;
    if (contents.coordSys.empty()) {
        // A file's system the format cannot say is told rather than replaced by another.
        if (!source.prj.empty() && sourceClause.empty())
            notes.push_back(u"syst\u00E8me de coordonn\u00E9es du fichier import\u00E9 sans \u00E9quivalent MIF : "
                            u"fichier \u00E9crit sans syst\u00E8me");
        contents.coordSys = PlaneClause(contents.objects);
    }
    if (std::u16string lost = ExportLossNote(table, entities); !lost.empty())
        notes.push_back(std::move(lost));
    const Mif::Written written = Mif::Write(contents, true);
    // Both files are written beside the path and replace the earlier pair only once both are whole.
    platform::StagingFolder staging(platform::PathText(mif));
    const std::filesystem::path target = platform::NativePath(staging.Target());
    const std::filesystem::path staged = platform::NativePath(staging.TargetPath());
    for (const auto& [path, bytes] : {std::pair{target, &written.mif}, std::pair{MidPathOf(target), &written.mid}})
        if (!WriteFile(staged.parent_path() / path.filename(), *bytes)) {
            result.message = u"Cr\u00E9ation " + path.u16string() + u" impossible";
            return result;
        }
    if (!staging.Commit()) {
        result.message = u"Cr\u00E9ation " + target.u16string() + u" impossible";
        return result;
    }
    for (const std::u16string& note : notes)
        result.note += (result.note.empty() ? u"" : u" ; ") + note;
    return result;
}
