// The native drawing record after its signature: the header with the preview, identity, user data
// and settings, then every table in a fixed order, the blocks with their entities and the views.
// The same record is the binary (kxd) and text (kxt) drawing file and the memory form.
#include "database/drawing_file.h"
#include "database/drawing.h"

#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/file_progress.h"
#include "database/image_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/record_fields.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/vy_stream.h"

#include <vector>

namespace kx {

namespace drawing_file_detail {

// Versions at which fields of the header appeared.
constexpr int kVersionGuid = 34;
constexpr int kVersionObsoleteList = 41; // older files hold a record list that is dropped
constexpr int kVersionDimStyles = 42;
constexpr int kVersionComment = 46;
constexpr int kVersionViewColors = 47;
constexpr int kVersionUnits = 48;
constexpr int kVersionLinearUnits = 50;
constexpr int kVersionSyncZoom = 56;
constexpr int kVersionMultilines = 57;

// Two above the 36 characters of a GUID's text; the read passes one more, as the limits given to
// ReadText are buffer sizes.
constexpr size_t kMaxGuidText = 38;
constexpr size_t kMaxHeaderText = 4089;
constexpr size_t kOldHeaderBlock = 230;

// Indexed by KxViewColor, so the order must follow the enum. Write and ReadSettings both loop to
// kViewColorCount without storing a count, so another colour would shift every later field and
// needs a version gate as well as a label.
const char* const kViewColorLabels[kViewColorCount] = {
    "ColorCursorModel", "ColorForeModel", "ColorBackModel",   "ColorCursorPaper",
    "ColorForePaper",   "ColorPaper",     "ColorPaperShadow", "ColorBackPaper",
};

// Stores 0 when the table has no current record, so the field is present in every record and the
// reader stays in step.
void WriteId(CVyStream& stream, const KxDbTableRecord* record, const char* label)
{
    stream.WriteInt8(record ? static_cast<int64_t>(record->id) : 0, label);
}

// A count and every record of the table; false when a record's write fails.
bool WriteRecords(CVyStream& stream, const KxDbSymbolTable& table, const char* countLabel)
{
    // The count comes first because ReadRecords has no end mark to look for; it must equal the
    // number of records the loop below writes.
    stream.WriteInt4(table.Count(), countLabel);
    for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        if (!record->Write(stream))
            return false;
    return !stream.Failed();
}

// `count` records, each made by `make` (which appends it to its table) reading itself; stops at the
// first that fails. `afterEach` runs after every record read.
template <class Make, class AfterEach>
bool ReadRecords(CVyStream& stream, int32_t count, Make make, AfterEach afterEach)
{
    // A count of 0 or less reads nothing and still succeeds if the stream is good. With a count
    // larger than the data holds, the stream's failure ends the loop.
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        // The record is already in its table when it reads itself, so one that fails stays there;
        // the caller drops the whole content, not the single record.
        if (!make()->Read(stream))
            return false;
        afterEach();
    }
    return !stream.Failed();
}

template <class Make>
bool ReadRecords(CVyStream& stream, Make make)
{
    // Only the count argument touches the stream, so the order in which the arguments are
    // evaluated does not matter. A failed count read is caught by the loop's own check.
    return ReadRecords(stream, stream.ReadInt4(), make, [] {});
}

// The active record's identifier: the record with it becomes current (none found: unchanged).
void ReadActive(CVyStream& stream, KxDbSymbolTable& table)
{
    // Must run after the table's records are read, since the identifier is looked up among them.
    // The identifier is consumed even if no record has it.
    const uint64_t id = ReadRecordId(stream);
    if (!stream.Failed())
        table.SetActiveByID(id);
}

// The list of records that drawings before version 41 held; nothing of it is kept.
void SkipObsoleteList(CVyStream& stream)
{
    // Each flag announces extra fields that must be consumed to reach the next entry: flags 0x3000
    // have both bits, so an identifier and one double follow, then an identifier and two doubles.
    constexpr uint32_t kFirstExtra = 1u << 12;
    constexpr uint32_t kSecondExtra = 1u << 13;
    char16_t text[1023];
    const int32_t count = stream.ReadInt4();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        ReadRecordId(stream);
        stream.ReadText(text, 159);
        stream.ReadText(text, 1023);
        const auto flags = static_cast<uint32_t>(stream.ReadInt4());
        if (flags & kFirstExtra) {
            ReadRecordId(stream);
            stream.ReadFloat8();
        }
        if (flags & kSecondExtra) {
            ReadRecordId(stream);
            stream.ReadFloat8();
            stream.ReadFloat8();
        }
        stream.ReadInt2();
        stream.ReadFloat8();
    }
    // One more identifier closes the list, also when the list is empty.
    ReadRecordId(stream);
}

// Both ends are included. A NaN fails both comparisons, so a damaged floating-point value is
// refused like one out of range.
template <class T>
bool InRange(T value, T low, T high)
{
    return value >= low && value <= high;
}

} // namespace drawing_file_detail

// The order and width of these writes are the file format: ReadIdentity, ReadSettings and
// ReadTables consume the same fields in the same order. The header writes are not checked one by
// one, as a failed stream stays failed until the first WriteRecords reports it.
bool KxDbDrawing::Write(CVyStream& stream, const uint8_t* preview, uint32_t previewLength)
{
    using namespace drawing_file_detail;
    // The version written is the current one whatever the drawing was loaded from, so nothing
    // below needs a version gate; only the reading side has them.
    if (!WriteSignature(stream, kCurrentFileVersion))
        return false;
    WritePreview(stream, preview, previewLength);
    if (stream.Failed())
        return false;

    // A file always gets a new identity; a memory copy (the clipboard, the host's block) keeps the
    // drawing's own. Both texts have the same length, so the counting pass counts either.
    const platform::Guid guid = stream.FileForm() ? platform::NewGuid() : guid_;
    // The new identity goes to the file only: guid_ is not changed, so the open drawing keeps its
    // own GUID after a save.
    stream.WriteText(guid.IsNull() ? u"" : platform::GuidToText(guid), "GUID");
    stream.WriteText(comment_, "Comment");
    // No count is stored for the user values; the reader relies on kUserValueCount, so changing
    // that constant changes the format.
    for (int32_t value : userInts)
        stream.WriteInt4(value, "User Int");
    for (double value : userReals)
        stream.WriteFloat8(value, "User Float");
    for (const std::u16string& text : userStrings_)
        stream.WriteText(text, "User String");
    // A size of 0 is followed by no data block, and the reader tests the size in the same way.
    stream.WriteInt4(static_cast<int32_t>(extraDataSize_), "size of extra data");
    if (extraDataSize_ > 0)
        stream.WriteData(extraData_.get(), extraDataSize_, "extra data");
    for (int i = 0; i < kViewColorCount; ++i)
        stream.WriteInt4(static_cast<int32_t>(viewColors[size_t(i)]), kViewColorLabels[i]);
    stream.WriteInt2(static_cast<int16_t>(units.pointMode), "Point mode");
    // Stored in single precision, as are the linetype and multiline scales, so a value such as 0.1
    // comes back slightly changed. The base angle keeps double precision.
    stream.WriteFloat4(static_cast<float>(units.pointSize), "Point size");
    stream.WriteInt1(static_cast<uint8_t>(units.aunits), "AUNITS");
    stream.WriteFloat8(units.angbase, "ANGBASE");
    stream.WriteInt1(static_cast<uint8_t>(units.angdir), "ANGDIR, 0-CW 1-CCW");
    stream.WriteInt1(static_cast<uint8_t>(units.auprec), "AUPREC");
    stream.WriteInt4(static_cast<int32_t>(color_), "Active color");
    stream.WriteInt4(static_cast<int32_t>(borderColor_), "Active border color");
    stream.WriteInt2(static_cast<int16_t>(lineweight_), "Active lineweight");
    stream.WriteInt2(static_cast<int16_t>(defaultLineweight_), "Default lineweight");
    stream.WriteInt2(static_cast<int16_t>(lineweightScale_), "Scale for lineweights, pixels/mm");
    stream.WriteInt1(lineweightDisplay_ ? 1 : 0, "Display lineweights");
    // The rounding to single precision matters at the limits the reader checks: 0.001 becomes
    // about 0.00100000005, still inside 0.001 to 1000.
    stream.WriteFloat4(static_cast<float>(linetypeScale_), "Active linetype scale");
    stream.WriteInt1(static_cast<uint8_t>(units.insunits), "INSUNITS");
    stream.WriteInt1(static_cast<uint8_t>(units.lunits), "LUNITS");
    stream.WriteInt1(static_cast<uint8_t>(units.luprec), "LUPREC");
    stream.WriteInt1(syncLayoutsZoom_ ? 1 : 0, "Synchronize layouts zoom");
    stream.WriteInt1(static_cast<uint8_t>(units.cmljust), "CMLJUST");
    stream.WriteFloat4(static_cast<float>(units.cmlscale), "CMLSCALE");

    // Linetypes go before layers, text styles before dimension styles, and all of them before the
    // blocks, so that a record or entity resolving an identifier while it reads finds its target
    // already in the table. Keep this order in step with ReadTables.
    if (!WriteRecords(stream, *linetypes_, "Number of linetypes"))
        return false;
    WriteId(stream, linetypes_->Active(), "ID of active linetype");
    if (!WriteRecords(stream, *layers_, "Number of layers"))
        return false;
    WriteId(stream, layers_->Active(), "ID of active layer");
    if (!layers_->WriteFilters(stream))
        return false;
    // Its outcome is not tested here; a stream failure shows in the result of the text styles'
    // WriteRecords.
    layers_->WriteLayerStates(stream);
    if (!WriteRecords(stream, *textStyles_, "Number of text styles"))
        return false;
    WriteId(stream, textStyles_->Active(), "ID of active text style");
    if (!WriteRecords(stream, *dimStyles_, "Number of dimension styles"))
        return false;
    WriteId(stream, dimStyles_->Active(), "ID of active dimension style");
    if (!WriteRecords(stream, *mlineStyles_, "Number of multiline styles"))
        return false;
    WriteId(stream, mlineStyles_->Active(), "ID of active multiline style");
    if (!WriteRecords(stream, *images_, "Number of raster images"))
        return false;

    const int entityTotal = blocks_->CountEntities();
    // Serves only the reader's progress display; what is read is governed by the block count and
    // by each block's own record.
    stream.WriteInt4(entityTotal, "Total number of entities in blocks");
    FileProgressStart(this, entityTotal);
    // WriteRecords does not fit the blocks, because it counts and writes every record, while
    // temporary blocks stay out of the file. This count must match the blocks the loop lets
    // through.
    stream.WriteInt4(blocks_->CountSaved(), "Number of blocks");
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        if (!block->IsTemporary() && !block->Write(stream))
            return false;

    // Views follow the blocks because each view shows one of them.
    if (!WriteRecords(stream, *views_, "Number of views"))
        return false;
    WriteId(stream, views_->Active(), "ID of active view");
    return !stream.Failed();
}

// Fields that came with later versions are read only behind their gates; reading one too many or
// too few would misplace everything after it. The stream state is not tested at the end, so a
// failed read here surfaces in ReadSettings.
bool KxDbDrawing::ReadIdentity(CVyStream& stream, int version)
{
    using namespace drawing_file_detail;
    char16_t text[kMaxHeaderText + 1];
    guid_ = platform::Guid{};
    std::optional<platform::Guid> guid;
    if (version >= kVersionGuid && stream.ReadText(text, kMaxGuidText + 1))
        guid = platform::ParseGuid(text);
    // A file older than version 34, or one whose text cannot be read as a GUID, gets a fresh
    // identity instead of a null one.
    guid_ = guid ? *guid : platform::NewGuid();

    if (version >= kVersionComment) {
        if (stream.ReadText(text, std::size(text)))
            comment_ = text;
        // Clearing first empties all user values and the extra data, so a user text that cannot be
        // read is left empty rather than holding an earlier drawing's text.
        ClearXData();
        for (int32_t& value : userInts)
            value = stream.ReadInt4();
        for (double& value : userReals)
            value = stream.ReadFloat8();
        for (std::u16string& userText : userStrings_)
            if (stream.ReadText(text, std::size(text)))
                userText = text;
    } else {
        comment_.clear();
        ClearXData();
        // Before version 46 the record held a single user integer and no comment, reals or texts;
        // the other nine integers keep the cleared value.
        userInts[0] = stream.ReadInt4();
    }

    const int32_t extraSize = stream.ReadInt4();
    if (extraSize > 0) {
        // The bytes are read into a buffer of their own first, so the drawing's block is allocated
        // only once they have arrived. A size of 256000000 is one above kMaxExtraDataSize and is
        // refused.
        std::vector<uint8_t> bytes;
        // More than the drawing can hold is no drawing this engine wrote.
        if (!stream.ReadData(bytes, size_t(extraSize)) || !SetExtraDataSize(uint32_t(extraSize))) {
            // Marks the stream too, so that code testing only the stream sees the refusal.
            stream.SetError();
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), extraData_.get());
    }
    return true;
}

// Every field present in the version is consumed, even when its value is then refused. A value out
// of range is no error: the setting keeps what it had, and only a failed stream makes the result
// false.
bool KxDbDrawing::ReadSettings(CVyStream& stream, int version)
{
    using namespace drawing_file_detail;
    const UnitDefaults& defaults = CurrentOptions().units;
    if (version >= kVersionViewColors) {
        for (uint32_t& color : viewColors)
            color = static_cast<uint32_t>(stream.ReadInt4());
    } else {
        const EngineOptions& options = CurrentOptions();
        viewColors = {options.colorCursorModel, options.colorForeModel, options.colorBackModel,
                      options.colorCursorPaper, options.colorForePaper, options.colorPaper,
                      options.colorPaperShadow, options.colorBackPaper};
    }

    // Files older than version 48 do not store these two, so the option values stand and pass the
    // same range checks below.
    int32_t aunits = defaults.angularUnits;
    int32_t auprec = defaults.angularPrecision;
    if (version >= kVersionUnits) {
        units.pointMode = stream.ReadInt2();
        units.pointSize = stream.ReadFloat4();
        aunits = static_cast<int8_t>(stream.ReadInt1());
        units.angbase = NormalizeAngle(stream.ReadFloat8());
        units.angdir = stream.ReadInt1() != 0 ? 1 : 0;
        auprec = static_cast<int8_t>(stream.ReadInt1());
    } else {
        units.pointMode = defaults.pointMode;
        units.pointSize = defaults.pointSize;
        units.angbase = NormalizeAngle(defaults.angleBase);
        units.angdir = defaults.angleClockwise ? 1 : 0;
    }
    if (InRange(aunits, 0, 4))
        units.aunits = aunits;
    if (InRange(auprec, 0, 8))
        units.auprec = auprec;

    color_ = static_cast<uint32_t>(stream.ReadInt4());
    borderColor_ = static_cast<uint32_t>(stream.ReadInt4());
    const int32_t lineweight = stream.ReadInt2();
    // This and the setters below mark the drawing modified when they change a value; the load
    // clears the flag at its end and keeps events off meanwhile.
    if (InRange(lineweight, -3, 300))
        SetLineweight(lineweight);
    const int32_t defaultLineweight = stream.ReadInt2();
    if (InRange(defaultLineweight, 0, 300))
        SetDefaultLineweight(defaultLineweight);
    const int32_t lineweightScale = stream.ReadInt2();
    if (InRange(lineweightScale, 1, 50))
        SetLineweightScale(lineweightScale);
    SetLineweightDisplay(stream.ReadInt1() != 0);
    const double linetypeScale = stream.ReadFloat4();
    if (InRange(linetypeScale, 0.001, 1000.0))
        SetLinetypeScale(linetypeScale);
    const int32_t insunits = static_cast<int8_t>(stream.ReadInt1());
    if (InRange(insunits, 0, 20))
        units.insunits = insunits;
    if (version >= kVersionLinearUnits) {
        const int32_t lunits = static_cast<int8_t>(stream.ReadInt1());
        const int32_t luprec = static_cast<int8_t>(stream.ReadInt1());
        if (InRange(lunits, 1, 5))
            units.lunits = lunits;
        if (InRange(luprec, 0, 8))
            units.luprec = luprec;
    } else {
        // Fixed values, not the user's options: drawings before version 50 show lengths in format
        // 2 with precision 3.
        units.lunits = 2;
        units.luprec = 3;
    }
    // Before version 48 the point mode and size stood here instead of ahead of the colours. A size
    // of 0 discards the mode as well, leaving the option defaults set above.
    if (version < kVersionUnits) {
        const int32_t pointMode = stream.ReadInt2();
        const double pointSize = stream.ReadFloat4();
        if (pointSize != 0) {
            units.pointMode = pointMode;
            units.pointSize = pointSize;
        }
    }
    // Before version 47 a block of 230 bytes stood here; it is consumed only to reach the next
    // field.
    if (version < kVersionViewColors) {
        uint8_t dropped[kOldHeaderBlock];
        stream.ReadData(dropped, sizeof dropped);
    }
    // Below version 56 the test stops before reading a byte and the switch goes off. The field is
    // set directly because SetSyncLayoutsZoom would apply the active view's window to the layouts,
    // and the views are not read yet.
    syncLayoutsZoom_ = version >= kVersionSyncZoom && stream.ReadInt1() != 0;
    if (version >= kVersionMultilines) {
        const int32_t cmljust = static_cast<int8_t>(stream.ReadInt1());
        const double cmlscale = stream.ReadFloat4();
        if (InRange(cmljust, 0, 2))
            units.cmljust = cmljust;
        // Unlike the ranges above, both ends are excluded: a scale of 0 or of 100000 is refused
        // and the present one stays.
        if (cmlscale > 0 && cmlscale < 100000)
            units.cmlscale = cmlscale;
    }
    return !stream.Failed();
}

bool KxDbDrawing::ReadTables(CVyStream& stream, int version)
{
    using namespace drawing_file_detail;
    if (!ReadRecords(stream, [this] { return linetypes_->Emplace<KxDbLinetype>(this); }))
        return false;
    ReadActive(stream, *linetypes_);
    if (!ReadRecords(stream, [this] {
            return layers_->Emplace<KxDbLayer>(this, KxDbLayer::kDefaultColor, nullptr, KxDbLayer::kDefaultLineweight);
        }))
        return false;
    // Sorting once after the last layer suffices, as the active layer is then found by identifier
    // and not by position.
    layers_->Sort();
    ReadActive(stream, *layers_);
    if (!layers_->ReadFilters(stream) || !layers_->ReadLayerStates(stream))
        return false;

    auto progressStep = [this] { FileProgressStep(this); };
    // The count is read here rather than inside ReadRecords because the progress display needs it
    // before the first record.
    const int32_t textStyleCount = stream.ReadInt4();
    FileProgressStart(this, textStyleCount);
    if (!ReadRecords(
            stream, textStyleCount, [this] { return textStyles_->Emplace<KxDbTextStyle>(this, u""); }, progressStep))
        return false;
    ReadActive(stream, *textStyles_);
    if (version < kVersionObsoleteList)
        SkipObsoleteList(stream);

    // Drawings before version 42 hold no dimension styles, so the standard one is added in their
    // place and no active identifier is read.
    if (version < kVersionDimStyles) {
        dimStyles_->AddStandard();
    } else {
        if (!ReadRecords(stream, [this] {
                auto* style = dimStyles_->Emplace<KxDbDimStyle>(this);
                // Set before the record reads itself, so that any field its Read leaves alone has
                // a default value.
                style->SetDefaults();
                return style;
            }))
            return false;
        ReadActive(stream, *dimStyles_);
    }
    if (version < kVersionMultilines) {
        mlineStyles_->AddStandard();
    } else {
        // The stream is tested first because ReadActive reports nothing: a failure on the active
        // dimension style would otherwise reach the next count.
        if (stream.Failed() || !ReadRecords(stream, [this] { return mlineStyles_->Emplace<KxDbMlineStyle>(this); }))
            return false;
        ReadActive(stream, *mlineStyles_);
    }

    // Images have no current record, so no active identifier follows them, just as in Write.
    const int32_t imageCount = stream.ReadInt4();
    FileProgressStart(this, imageCount);
    if (!ReadRecords(
            stream, imageCount, [this] { return images_->AppendEmpty(); }, progressStep))
        return false;
    return true;
}

// Each stage runs only if the one before succeeded, and nothing is undone on failure. The caller
// must supply empty tables, because records are appended to whatever is there.
bool KxDbDrawing::Read(CVyStream& stream)
{
    using namespace drawing_file_detail;
    if (!ReadSignature(stream) || !SkipPreview(stream))
        return false;
    // Valid only after ReadSignature, which gives the stream its version; every gate below depends
    // on it.
    const int version = stream.FileVersion();
    if (!ReadIdentity(stream, version) || !ReadSettings(stream, version) || !ReadTables(stream, version))
        return false;

    // The blocks report each entity they read.
    const int32_t entityTotal = stream.ReadInt4();
    FileProgressStart(this, entityTotal);
    if (!ReadRecords(stream, [this] { return blocks_->Emplace<KxDbBlock>(this, kBlockOrdinary); }))
        return false;

    if (!ReadRecords(stream, [this] { return views_->AppendForRead(); }))
        return false;
    // The qualified name calls the list's own sort with the given comparison, whatever Sort the
    // view table may have.
    views_->CVyList::Sort(KxDbSymbolTable::CompareSortKey);
    ReadActive(stream, *views_);
    if (stream.Failed())
        return false;
    // Keeps new identifiers clear of those read: if the largest read is 500 and the counter stands
    // at 40, the counter becomes 500 and the next record gets 501. A counter already above the
    // largest is left alone; a largest of 0 makes SetIdCounter recompute it from the records and
    // entities.
    SetIdCounter(largestIdRead_);
    return true;
}

} // namespace kx
