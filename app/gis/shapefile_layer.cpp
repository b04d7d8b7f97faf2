#include "app/gis/shapefile_layer.h"

#include "app/gis/dbf_file.h"
#include "app/gis/export_losses.h"
#include "app/gis/layer_source_system.h"
#include "app/gis/mif_file.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shape_records.h"
#include "app/gis/shape_writer.h"
#include "app/gis/shapefile_projection.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/layer_replacement.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "platform/core/mapped_file.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/core/outside_file.h"
#include "platform/core/staging_folder.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <span>
#include <string_view>

namespace shapefile_layer_detail {

std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// One definition per field: value number and name, type letter, size and display name; the names
// changed to be kept are added to the note, the names of date fields to `dates`.
std::u16string ColumnDefinitions(const cShpDbf& dbf, std::u16string& note, std::vector<std::u16string>& dates)
{
    std::u16string columns;
    for (int i = 0; i < dbf.GetFieldCount(); ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%03d", i);
        const int kind = dbf.GetFieldKind(i);
        const char16_t* letter = kind == cShpDbf::kText ? u"S" : kind == cShpDbf::kInteger ? u"I" : u"D";
        std::u16string name = dbf.GetFieldName(i);
        MakeColumnNameStorable(name, note);
        if (dbf.IsDateField(i))
            dates.push_back(name);
        columns += Ascii(number) + name + u"\\" + letter + u"\\" + dbf.GetFieldSizeText(i) + u"\\" + name + u"|";
    }
    return columns;
}

bool IsPolygonKind(int type)
{
    return type == kShapePolygon || type == kShapePolygonZ || type == kShapePolygonM;
}

bool IsLineKind(int type)
{
    return IsPolygonKind(type) || type == kShapePolyline || type == kShapePolylineZ || type == kShapePolylineM;
}

size_t PartEnd(const ShapeRecord& record, size_t part)
{
    return part + 1 < record.partStarts.size() ? record.partStarts[part + 1] : record.points.size();
}

// A multipatch's entities: a 3D face per triangle of its strips, fans and triangle parts, and per
// outer (or first) ring a closed polyline whose further paths are the rings that follow it.
void CreatePatchEntities(const ShapeRecord& record, KxHandle block, std::vector<KxHandle>& made)
{
    const auto face = [&](size_t a, size_t b, size_t c) {
        const ShapePoint &p = record.points[a], &q = record.points[b], &r = record.points[c];
        if (const KxHandle added = EngineApi::kxBlockAddFace(block, 0, p.x, p.y, p.z, q.x, q.y, q.z, r.x, r.y, r.z))
            made.push_back(added);
    };
    cPline ring;
    for (size_t part = 0; part < record.partStarts.size(); ++part) {
        const size_t start = record.partStarts[part];
        const size_t end = PartEnd(record, part);
        const int kind = part < record.partTypes.size() ? record.partTypes[part] : kPatchRing;
        for (size_t i = start; i + 2 < end; i += kind == kPatchTriangles ? 3 : 1) {
            if (kind == kPatchTriangleStrip || kind == kPatchTriangles)
                face(i, i + 1, i + 2);
            else if (kind == kPatchTriangleFan)
                face(start, i + 1, i + 2);
        }
        if (kind < kPatchOuterRing || kind > kPatchRing || end == start)
            continue;
        if (kind == kPatchOuterRing || kind == kPatchFirstRing || !ring.GetHandle()) {
            if (ring.GetHandle())
                ring.SetClosed(true);
            ring = cPline();
            if (!ring.AddToBlock(block, 0, 0, 0))
                continue;
            made.push_back(ring.GetHandle());
        }
        ring.AddPath(std::span(record.points).subspan(start, end - start));
    }
    if (ring.GetHandle())
        ring.SetClosed(true);
}

// The entities of one record, in `made`: a polyline with one path per part, one point per point, or
// a multipatch's faces and rings.
void CreateEntities(const ShapeRecord& record, KxHandle block, std::vector<KxHandle>& made)
{
    made.clear();
    if (record.type == kShapeMultiPatch)
        return CreatePatchEntities(record, block, made);
    // A line record without parts has no path to hold its points.
    if (record.points.empty() || (IsLineKind(record.type) && record.partStarts.empty()))
        return;
    if (!IsLineKind(record.type)) {
        for (const ShapePoint& point : record.points) {
            cPoint entity;
            if (entity.Create(block, point.x, point.y, point.z))
                made.push_back(entity.GetHandle());
        }
        return;
    }
    // A polygon is closed as soon as one of its rings has more than one point.
    bool closed = false;
    for (size_t part = 0; part < record.partStarts.size(); ++part)
        closed = closed || (IsPolygonKind(record.type) && PartEnd(record, part) - record.partStarts[part] > 1);
    cPline polyline;
    // Built open and closed once whole: marking a path's end on a closed polyline walks back to its
    // first vertex, every ring again.
    if (!polyline.AddToBlock(block, 0, 0, 0))
        return;
    for (size_t part = 0; part < record.partStarts.size(); ++part)
        polyline.AddPath(
            std::span(record.points).subspan(record.partStarts[part], PartEnd(record, part) - record.partStarts[part]));
    if (closed)
        polyline.SetClosed(true);
    made.push_back(polyline.GetHandle());
}

struct Column {
    std::u16string name;
    std::u16string letter;
    int width = 0;
    int decimals = 0;
};

std::vector<std::u16string> Split(const std::u16string& text, char16_t separator)
{
    const std::vector<std::u16string_view> pieces = ListPieces(text, separator);
    return std::vector<std::u16string>(pieces.begin(), pieces.end());
}

std::vector<Column> LayerColumns(const cTable& layer)
{
    std::vector<Column> columns;
    for (const std::u16string& definition : Split(layer.GetXDataValue(u"COL"), u'|')) {
        if (definition.empty())
            break;
        auto parts = Split(definition, u'\\');
        parts.resize(4);
        Column column;
        column.name = parts[3].empty() ? parts[0].substr(std::min<size_t>(3, parts[0].size())) : parts[3];
        column.letter = parts[1];
        const std::string size = platform::Utf16ToUtf8(parts[2]);
        column.width = std::atoi(size.c_str());
        const size_t point = size.find('.');
        column.decimals = point == std::string::npos ? 0 : std::atoi(size.c_str() + point + 1);
        columns.push_back(column);
    }
    return columns;
}

// Columns without a width still get a field, so that every value keeps its column.
void AddFields(cShpDbf& dbf, const std::vector<Column>& columns)
{
    for (const Column& column : columns) {
        if (column.letter == u"I" || column.letter == u"N")
            dbf.AddField(column.name, cShpDbf::kInteger, column.width > 0 ? column.width : 10, 0);
        else if ((column.letter == u"R" || column.letter == u"E") && column.width == 0)
            // A real without a size (a MIF Float) keeps every digit a double has.
            dbf.AddField(column.name, cShpDbf::kRealDecimals, 24, 15);
        else if (column.letter == u"R" || column.letter == u"E" || column.letter == u"D")
            // A real keeps its width and decimals (a MIF Decimal's, an imported attribute file's).
            dbf.AddField(column.name, cShpDbf::kRealDecimals, column.width, column.decimals);
        else
            dbf.AddField(column.name, cShpDbf::kText, column.width > 0 ? column.width : 254, 0);
    }
}

// The first of name_2, name_3... that no layer of the drawing has.
std::u16string FreeLayerName(KxHandle drawing, const std::u16string& name)
{
    cTable layer;
    layer.InitLayers();
    for (int n = 2;; ++n) {
        const std::u16string candidate = name + u"_" + platform::FormatInteger(n);
        if (!layer.FindByName(drawing, candidate))
            return candidate;
    }
}

// The rotation of a text or block reference in degrees from 0 to 360, two decimals.
std::u16string AngleText(const cEnt& entity)
{
    const int type = entity.GetType();
    const double radians = type == kxEntText ? PropFloat(entity.GetHandle(), kxPropTextAngle)
        : type == kxEntBlockRef              ? PropFloat(entity.GetHandle(), kxPropBlkRefAngle)
                                             : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::fmod(radians * 180 / std::numbers::pi + 360, 360));
    return Ascii(text);
}

// The shape type an entity is written as, kShapeNull for a kind that has none.
int ShapeTypeOfEntity(KxHandle handle)
{
    const int type = cEnt(handle).GetType();
    // A rectangle is the polygon of its corners.
    if (type == kxEntRect)
        return kShapePolygon;
    const int geometryClass =
        GeometryClassOfType(type + (type == kxEntPolyline && cPline(handle).IsClosed() ? 1000 : 0));
    return geometryClass >= 1 && geometryClass <= 4 ? ShapeTypeOfGeometryClass(geometryClass) : kShapeNull;
}

// The entity's parts through its exchange geometry (arcs as chords).
std::vector<std::vector<ShapePoint>> EntityParts(KxHandle handle)
{
    std::vector<std::vector<ShapePoint>> parts;
    Mif::Object object;
    if (ExchangeObjectOfEntity(handle, object))
        for (const std::vector<Mif::Vertex>& path : object.paths) {
            std::vector<ShapePoint>& part = parts.emplace_back();
            for (const Mif::Vertex& v : path)
                part.push_back({v.x, v.y, 0});
        }
    return parts;
}

// The entity as the next record, with its row; `record` numbers the records from 1 in a file whose
// layer has no column, and is 0 in any other. The fields of values that did not fit are added to
// `unfit`.
bool WriteEntity(cShape& writer, KxHandle handle, size_t columnCount, int record, std::vector<int>& unfit)
{
    const cEnt entity(handle);
    bool written = false;
    if (writer.GetShapeType() == kShapePoint) {
        double x = 0, y = 0, z = 0;
        written = entity.GetInsertion(x, y, z) != 0 && writer.WritePoint(entity.GetId(), x, y);
    } else {
        written = writer.WriteParts(EntityParts(handle));
    }
    if (!written)
        return false;
    std::vector<std::u16string> row = entity.GetAttributeValues(columnCount);
    if (record > 0)
        row.push_back(platform::FormatInteger(record));
    if (writer.GetShapeType() == kShapePoint)
        row.push_back(AngleText(entity));
    writer.attributes.WriteRow(row, &unfit);
    return true;
}

// Windows-1252 holds every column name and value of the entities, stored in their extra data.
bool TextsFitWindows1252(const std::vector<Column>& columns, const std::vector<KxHandle>& entities)
{
    for (const Column& column : columns)
        if (!FitsWindows1252(column.name))
            return false;
    for (KxHandle entity : entities)
        if (entity && !FitsWindows1252(cEnt(entity).GetXDataText()))
            return false;
    return true;
}

// The shape types in the order their files are named and listed.
constexpr int kShapeTypes[] = {kShapePoint, kShapePolyline, kShapePolygon};

const char* TypeFileSuffix(int shapeType)
{
    return shapeType == kShapePoint ? "_points" : shapeType == kShapePolyline ? "_lignes" : "_polygones";
}

// One shapefile of one type: its entities written with the columns, its projection beside it; false
// when it could not be written whole. goesOn is asked after each entity; false stops the writing.
// How the files of an export hold their texts, and the projection written beside each.
struct ShapefileText {
    bool utf8 = false;
    std::string projection;
};

// The names of columns the file holds otherwise (cut to the dBASE length or made unique) are added
// to the export's `renamed`, once each, and the values left out of their field to its `unfit`.
bool WriteShapefileOfType(const std::filesystem::path& path, int shapeType, const std::vector<KxHandle>& entities,
                          const std::vector<Column>& columns, const ShapefileText& text, ShapefileExport& result,
                          const std::function<bool()>& goesOn)
{
    std::vector<std::pair<std::u16string, std::u16string>>& renamed = result.renamed;
    std::vector<int> unfit;
    cShape writer;
    bool whole = writer.Create(path, shapeType, text.utf8);
    if (whole) {
        AddFields(writer.attributes, columns);
        // Every file of an export holds the same fields.
        const bool firstFile = renamed.empty();
        for (size_t i = 0; firstFile && i < columns.size(); ++i)
            if (const std::u16string stored = writer.attributes.GetFieldName(static_cast<int>(i));
                stored != columns[i].name)
                renamed.emplace_back(columns[i].name, stored);
        // A file without any field has no row, and readers would see no feature.
        const bool numbered = columns.empty() && shapeType != kShapePoint;
        if (numbered)
            writer.attributes.AddField(u"ID", cShpDbf::kInteger, 9, 0);
        if (shapeType == kShapePoint)
            writer.attributes.AddField(u"ANGLE", cShpDbf::kReal, 10, 2);
        int record = 0;
        for (auto entity = entities.begin(); whole && entity != entities.end(); ++entity) {
            if (WriteEntity(writer, *entity, columns.size(), numbered ? record + 1 : 0, unfit))
                ++record;
            whole = goesOn();
        }
    }
    for (const int field : unfit) {
        if (static_cast<size_t>(field) >= columns.size())
            continue;
        const std::u16string& name = columns[static_cast<size_t>(field)].name;
        auto counted = std::find_if(result.unfit.begin(), result.unfit.end(),
                                    [&name](const auto& column) { return column.first == name; });
        if (counted == result.unfit.end())
            counted = result.unfit.insert(counted, {name, 0});
        ++counted->second;
    }
    whole = writer.Finish() && whole;
    if (whole && !text.projection.empty()) {
        std::ofstream prj(std::filesystem::path(path).replace_extension(".prj"), std::ios::binary | std::ios::trunc);
        whole = prj << text.projection && prj.flush();
    }
    return whole;
}

// A ".prj" holds the text of one system: a few kilobytes, which this leaves ample room.
constexpr size_t kProjectionFileLimit = 64 * 1024;

// The ".prj" beside the shapefile, in either case, as its bytes; empty when there is none. One that
// is no ordinary file, or larger than a system's text, is refused: false, with what to tell.
bool ReadProjectionBeside(const std::filesystem::path& path, std::string& prj, std::u16string& refusal)
{
    for (const char* extension : {".prj", ".PRJ"}) {
        const std::filesystem::path file = std::filesystem::path(path).replace_extension(extension);
        platform::OutsideFileRefusal refused{};
        if (platform::ReadOutsideFile(file, kProjectionFileLimit, prj, &refused))
            return true;
        if (refused != platform::OutsideFileRefusal::absent) {
            refusal = platform::OutsideFileRefusalText(file, refused);
            return false;
        }
    }
    return true;
}

// The whole file is checked first: one without a whole record leaves the drawing as it was, a
// damaged one brings its whole records and is told. The check of a large file takes its time: the
// work shows it (not yet counted) and may be cancelled meanwhile. False when the import stops here;
// `damage` says where a damaged file's whole records end.
bool CountWholeRecords(const platform::MappedFile& file, const std::filesystem::path& path, const GisUserDialog& user,
                       int& records, std::u16string& damage)
{
    bool cancelled = false;
    const bool whole = VisitShapeFile(
        file, path,
        [&](const ShapeRecord&) {
            ++records;
            cancelled = cancelled || !user.GoesOn(0, 0);
        },
        damage);
    if (cancelled)
        return false;
    if (!whole && records == 0) {
        user.inform(damage);
        return false;
    }
    return true;
}

} // namespace shapefile_layer_detail

using namespace shapefile_layer_detail;

KxHandle ImportShapefileAsLayer(KxHandle drawing, const std::filesystem::path& path, const GisUserDialog& user,
                                const std::u16string& systemTable)
{
    std::u16string name = u"SHP_" + platform::PathText(path.stem());
    if (!MayFillLayer(drawing, name, user)) {
        // Another file of the same name keeps the layer there and comes in beside it.
        const std::u16string free = FreeLayerName(drawing, name);
        if (!user.askYesNo(u"Importer le fichier dans le nouveau layer '" + free + u"' ?"))
            return nullptr;
        name = free;
    }
    std::string projection;
    if (std::u16string refusal; !ReadProjectionBeside(path, projection, refusal)) {
        user.inform(refusal);
        return nullptr;
    }
    const platform::MappedFile file(path);
    int records = 0;
    std::u16string damage;
    if (!CountWholeRecords(file, path, user, records, damage))
        return nullptr;
    bool cancelled = false;
    cShpDbf dbf;
    const std::filesystem::path dbfPath = DbfPathBeside(path);
    if (!dbf.Open(dbfPath))
        user.inform(platform::IsNoOrdinaryFile(dbfPath)
                        ? platform::OutsideFileRefusalText(dbfPath, platform::OutsideFileRefusal::notOrdinary) +
                            u", uniquement dessin"
                        : u"Impossible de lire '" + platform::PathText(dbfPath) + u"' uniquement dessin");

    LayerReplacement replacement(drawing, name);
    cTable layer;
    const KxHandle layerHandle = SelectOrCreateLayer(layer, drawing, name, u"7", nullptr, 0);
    if (!layerHandle)
        return nullptr;

    // Every shape goes to the model space: the engine answers no block for the current one.
    const KxHandle modelSpace = EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock);
    std::vector<std::u16string> fieldKeys;
    for (int field = 0; field < dbf.GetFieldCount(); ++field)
        fieldKeys.push_back(NumberedXDataKey(field));
    int key = 1;
    cXData values;
    std::u16string value;
    std::vector<KxHandle> made;
    int nextRow = 0;
    int withoutShape = 0;
    SourceForms forms;
    // Record i goes with row i, null records and several points of one record included.
    std::u16string ignored;
    VisitShapeFile(
        file, path,
        [&](const ShapeRecord& record) {
            const int row = nextRow++;
            if (cancelled || (cancelled = !user.GoesOn(row, records)))
                return;
            // A record whose row is marked deleted was deleted, shape and all.
            if (dbf.IsRowDeleted(row))
                return;
            CreateEntities(record, modelSpace, made);
            if (made.empty()) {
                ++withoutShape;
                return;
            }
            forms.multipoints = forms.multipoints || (made.size() > 1 && record.type != kShapeMultiPatch);
            // The row's values go to each new entity in one write; the texts' room serves every row.
            values.text.clear();
            for (size_t field = 0; field < fieldKeys.size(); ++field) {
                value.clear();
                if (dbf.AppendValueText(row, static_cast<int>(field), value))
                    values.AddNewAttributeValue(fieldKeys[field], value);
            }
            for (KxHandle handle : made) {
                replacement.Added(handle);
                cEnt entity(handle);
                entity.SetKey(key++);
                if (!values.text.empty())
                    entity.SetXDataText(values.text);
                entity.Update();
            }
        },
        ignored);
    if (cancelled || !replacement.Complete([&] { return user.GoesOn(records, records); }))
        return nullptr;
    layer.SetProp1017(-kSourceShapefile);
    SetLayerSource(layer, dbf.IsOpen() ? kSourceShapefile : 0);
    // The layer keeps the file's system, named when the table lists it.
    const SourceSystem system{.prj = std::move(projection), .coordSys = {}};
    SetLayerSourceSystem(layer, system);
    std::u16string renamed;
    const std::u16string columns = ColumnDefinitions(dbf, renamed, forms.dateColumns);
    SetLayerSourceForms(layer, forms);
    if (dbf.IsOpen()) {
        WriteLayerTableDescription(layer, SystemNameOfProjection(systemTable, system.prj), columns);
        if (!renamed.empty())
            user.inform(platform::PathText(dbfPath) + u" : " + renamed);
    }
    if (!damage.empty())
        user.inform(damage + u" ; seuls les " + platform::FormatInteger(records) +
                    u" enregistrements qui le précèdent sont importés");
    if (withoutShape > 0)
        user.inform(platform::PathText(path) + u" : " + platform::FormatInteger(withoutShape) +
                    u" enregistrement(s) sans géométrie non importé(s)");
    return layerHandle;
}

ShapefileExport ExportShapefile(KxHandle layer, const std::vector<KxHandle>& entities,
                                const std::filesystem::path& path, const GisUserDialog& user,
                                const std::string& projection)
{
    ShapefileExport result;
    std::map<int, std::vector<KxHandle>> byType;
    for (KxHandle entity : entities) {
        if (const int type = entity ? ShapeTypeOfEntity(entity) : kShapeNull)
            byType[type].push_back(entity);
        else
            ++result.leftOut;
    }
    if (byType.empty()) {
        user.inform(u"Aucun objet ne peut être enregistré dans '" + platform::PathText(path) + u"'");
        return result;
    }
    const cTable table = cTable::AttachLayer(layer);
    const std::vector<Column> columns = LayerColumns(table);
    // Windows-1252 while it holds every text, which every reader takes; else UTF-8, said in the ".cpg".
    const ShapefileText text{.utf8 = !TextsFitWindows1252(columns, entities), .projection = projection};
    const int total = static_cast<int>(entities.size()) - result.leftOut;
    int done = 0;
    const auto goesOn = [&] {
        result.cancelled = !user.GoesOn(++done, total);
        return !result.cancelled;
    };
    // Every file is written in a folder beside the path and takes the place of the earlier one only
    // once the whole export is written: a cancel, a full disk or a killed program leaves them whole.
    platform::StagingFolder staging(platform::PathText(path));
    const std::filesystem::path target = platform::NativePath(staging.Target());
    const std::filesystem::path staged = platform::NativePath(staging.TargetPath());
    const auto fileOfType = [&](const std::filesystem::path& named, int type) {
        return byType.size() == 1
            ? named
            : std::filesystem::path(named).replace_filename(named.stem().string() + TypeFileSuffix(type) + ".shp");
    };
    std::vector<std::filesystem::path> written;
    for (const int type : kShapeTypes) {
        const auto found = byType.find(type);
        if (found == byType.end())
            continue;
        if (!WriteShapefileOfType(fileOfType(staged, type), type, found->second, columns, text, result, goesOn)) {
            if (!result.cancelled)
                user.inform(u"Impossible d'enregistrer '" + platform::PathText(fileOfType(target, type)) + u"'");
            return result;
        }
        written.push_back(fileOfType(target, type));
    }
    if (!staging.Commit()) {
        user.inform(u"Impossible d'enregistrer '" + platform::PathText(target) + u"'");
        return result;
    }
    // A projection file of an earlier export would describe another system.
    if (text.projection.empty())
        for (const std::filesystem::path& file : written)
            RemoveReplacedFile(std::filesystem::path(file).replace_extension(".prj"));
    result.files = std::move(written);
    result.note = ExportLossNote(table, entities);
    return result;
}

std::u16string ShapefileExportMessage(const ShapefileExport& written)
{
    std::u16string names;
    for (const std::filesystem::path& file : written.files)
        names += (names.empty() ? u"" : u", ") + platform::PathText(file);
    std::u16string message =
        written.files.size() == 1 ? u"Fichier " + names + u" enregistré" : u"Fichiers " + names + u" enregistrés";
    if (written.leftOut > 0)
        message +=
            u" ; " + platform::FormatInteger(written.leftOut) + u" objet(s) sans forme de shapefile non enregistré(s)";
    std::u16string renamed;
    for (const auto& [column, field] : written.renamed)
        renamed += (renamed.empty() ? u"" : u", ") + column + u" \u2192 " + field;
    if (!renamed.empty())
        message += u" ; champs renommés : " + renamed;
    std::u16string unfit;
    for (const auto& [column, count] : written.unfit)
        unfit += (unfit.empty() ? u"" : u", ") + column + u" (" + platform::FormatInteger(count) + u")";
    if (!unfit.empty())
        message += u" ; valeurs qui ne tiennent pas dans leur champ, laissées vides : " + unfit;
    if (!written.note.empty())
        message += u" ; " + written.note;
    return message;
}
