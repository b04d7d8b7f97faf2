#pragma once
// The in-memory drawing, one per open document. It owns the eight symbol tables (and through them
// every record and entity), the drawing-wide settings new entities and the display take, free user
// data for the host, the counter every entity and record takes its identifier from, and the
// modified flag.
//
// Setter convention: a setter compares first; when the value changes it stores it, sets the modified
// flag and, when engine events are on, fires PropChanged(drawing, 599, drawing).
#include "database/prop_table_fwd.h"
#include "foundation/color_value.h"
#include "foundation/property_cells.h"
#include "platform/core/guid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CGeRect;
class CVyStream;
class KxDbBlock;
class KxDbBlockTable;
class KxDbEntity;
class KxDbDimStyleTable;
class KxDbEntity;
class KxDbImageTable;
class KxDbLayerTable;
class KxDbLinetypeTable;
class KxDbMlineStyleTable;
class KxDbSymbolTable;
class KxDbTableRecord;
class KxDbTextStyleTable;
class KxDbViewTable;
struct KxEntityMotion;
struct KxPropDesc;

constexpr uint32_t kDrawingTag = 0x1328D65;

// Numbers the property-changed event carries for the drawing.
enum : int {
    kEventDrawingModified = 599,
    kEventFileNameChanged = 402,
    kEventLineweightDisplay = 435,
};

// Indexes of the view colours.
enum KxViewColor : int {
    kColorCursorModel,
    kColorForeModel,
    kColorBackModel,
    kColorCursorPaper,
    kColorForePaper,
    kColorPaper,
    kColorPaperShadow,
    kColorBackPaper,
    kViewColorCount,
};

// Units, angles, points and multilines: set through the drawing properties and the file reader, which
// take the ranges given here and change them through KxDbDrawing::ChangeSetting.
struct KxDrawingUnits {
    int32_t lunits = 2;   // linear unit format, 1 to 5
    int32_t luprec = 3;   // linear precision, 0 to 8
    int32_t insunits = 4; // drawing units, 0 to 20
    int32_t aunits = 0;   // angle unit format, 0 to 4
    double angbase = 0;   // base angle, radians
    int32_t angdir = 0;   // 0 counter-clockwise, 1 clockwise
    int32_t auprec = 2;   // angle precision, 0 to 8
    int32_t pointMode = 3;
    double pointSize = -3.0;
    int32_t cmljust = 1;   // justification of new multilines, 0 to 2
    double cmlscale = 1.0; // scale of new multilines, above 0 and below 100000
};

class KxDbDrawing {
public:
    static constexpr size_t kMaxFileNameLength = 254;
    static constexpr int kUserValueCount = 10;
    static constexpr uint32_t kMaxExtraDataSize = 255999999;
    static constexpr size_t kMaxColorListSize = 150;

    // An empty drawing: default settings, a new GUID, the eight tables empty.
    KxDbDrawing();
    ~KxDbDrawing();
    KxDbDrawing(const KxDbDrawing&) = delete;
    KxDbDrawing& operator=(const KxDbDrawing&) = delete;

    // Makes the drawing a new, empty drawing with its default records, not modified.
    void InitDefaults();
    // Empties every table and sets the identifier counter and the largest identifier read to 0.
    void ClearTables();
    // Clears the user values and frees the extra data.
    void ClearXData();

    uint32_t tag = kDrawingTag;
    // Dimensions read with a style identifier the drawing has no style for (they took its standard
    // style); the load warns once and resets the count.
    int32_t danglingDimStyles = 0;

    // ---- Tables. ----
    KxDbBlockTable& Blocks() const { return *blocks_; }
    KxDbLayerTable& Layers() const { return *layers_; }
    KxDbLinetypeTable& Linetypes() const { return *linetypes_; }
    KxDbViewTable& Views() const { return *views_; }
    KxDbTextStyleTable& TextStyles() const { return *textStyles_; }
    KxDbDimStyleTable& DimStyles() const { return *dimStyles_; }
    KxDbMlineStyleTable& MlineStyles() const { return *mlineStyles_; }
    KxDbImageTable& Images() const { return *images_; }
    // The model-space block (the block table's first), or null before the defaults.
    KxDbBlock* ModelSpace() const;
    // The table of a kind: 1 layers, 2 linetypes, 3 text styles, 4 dimension styles, 5 blocks,
    // 6 images, 7 views, 8 multiline styles; none for any other number.
    KxDbSymbolTable* TableOfKind(int kind) const;

    // ---- Identifiers and the modified flag. ----
    // The identifier of a record or entity that joins: the counter plus one.
    uint64_t NextId() { return ++idCounter_; }
    uint64_t IdCounter() const { return idCounter_; }
    // A non-zero value raises the counter to it (true) unless it is not larger (false); 0 recomputes
    // the counter as the largest identifier of the blocks, their entities and every table's records.
    bool SetIdCounter(uint64_t value);
    // Readers note every identifier they read; a successful load makes the largest the counter.
    void NoteIdRead(uint64_t id)
    {
        if (id > largestIdRead_)
            largestIdRead_ = id;
    }
    uint64_t LargestIdRead() const { return largestIdRead_; }

    bool IsModified() const { return modified_; }
    // Stores the flag and fires the drawing-modified event, also when the flag goes off.
    void SetModified(bool on);
    // Sets the modified flag and fires the drawing-modified event.
    void MarkModified();
    // Clears the flag without an event (load, save, new).
    void ClearModified() { modified_ = false; }
    // Changes a setting when the value differs: store, modified flag, event. True when it changed.
    template <class T>
    bool ChangeSetting(T& setting, T value)
    {
        if (setting == value)
            return false;
        setting = value;
        MarkModified();
        return true;
    }

    // ---- Identity and user data. ----
    const platform::Guid& Guid() const { return guid_; }
    void SetGuid(const platform::Guid& guid) { guid_ = guid; }
    // The 36-character text; the all-ones text when the GUID cannot be shown.
    std::u16string GuidToText() const;
    // An empty text creates a new GUID; an unreadable one zeroes it and answers false.
    bool GuidFromText(std::u16string_view text);

    const std::u16string& FileName() const { return fileName_; }
    // Keeps at most kMaxFileNameLength characters and fires 402 (not 599) when events are on.
    void SetFileName(std::u16string_view name);
    const std::u16string& Comment() const { return comment_; }
    void SetComment(std::u16string_view text);
    const std::u16string& UserString(int index) const { return userStrings_[size_t(index)]; }
    void SetUserString(int index, std::u16string_view text);
    // Frees the extra data; 1 to kMaxExtraDataSize allocates a zeroed block (true), else none (false).
    bool SetExtraDataSize(uint32_t size);
    uint8_t* ExtraData() const { return extraData_.get(); }
    uint32_t ExtraDataSize() const { return extraDataSize_; }

    std::array<int32_t, kUserValueCount> userInts{};
    std::array<double, kUserValueCount> userReals{};
    void* hostValue = nullptr; // drawing property 598
    bool readOnly = false;     // drawing property 403: the dialogs refuse to change the drawing
    // The entities the drawing window's vertex menu hands to a continuing PLINE, MLINE or RPLAN run,
    // by identifier, so that an entity erased or freed meanwhile is simply not found; 0 for none.
    uint64_t currentPolylineId = 0;
    uint64_t currentMlineId = 0;
    uint64_t currentRoadPlanId = 0;

    // ---- Typed properties 401 to 599 through the engine's value cells (drawing_properties.cpp). ----
    // False for identifiers the drawing does not serve, read-only ones on put and cell kinds a
    // property does not take.
    bool GetProp(int propertyId) const;
    bool PutProp(int propertyId, PropCellKind cellKind);
    // The table whose current record the identifier 511 to 517 addresses (layer, linetype, text,
    // dimension and multiline style, view); null for any other identifier.
    KxDbSymbolTable* ActiveRecordTable(int propertyId) const;
    // The properties served one by one (the view colours, current records, standard records and user
    // values are served by range).
    static std::span<const KxPropSpec<KxDbDrawing>> PropTable();

    // ---- The property window's rows when nothing is selected (drawing_rows.cpp). ----
    // The drawing's settings, then the current view's, then (for a paper-space view) its layout's.
    int RowCount() const;
    // False for a row past the last.
    bool ListRowProps(int row, KxPropDesc& descriptor);
    // The text of a row's value; false for an identifier the rows do not show.
    bool GetRowText(int propertyId, std::u16string& text) const;
    // Applies an edited text; false when the identifier is not an editable row or the text names no
    // value (not a plain number, a colour or record that is not listed).
    bool SetRowText(int propertyId, std::u16string_view text);
    // An edited text of the property window (selection_rows.cpp): with kSelKindNone one of the rows
    // above; otherwise every selected entity of the block of the kind (every one for kSelKindAll)
    // takes it through its general or own rows, each that took it is shown again, and the selection's
    // grips are rebuilt. True but for a drawing row that refuses the text.
    bool SetPropText(std::u16string_view text, KxDbBlock& block, int kindFilter, int propertyId);

    // ---- Settings. ----
    uint32_t Color() const { return color_; }
    uint32_t BorderColor() const { return borderColor_; }
    double LinetypeScale() const { return linetypeScale_; }
    int32_t Lineweight() const { return lineweight_; }
    int32_t DefaultLineweight() const { return defaultLineweight_; }
    int32_t LineweightScale() const { return lineweightScale_; }
    bool LineweightDisplay() const { return lineweightDisplay_; }
    bool SyncLayoutsZoom() const { return syncLayoutsZoom_; }

    void SetColor(uint32_t color);
    void SetBorderColor(uint32_t color);
    bool SetColorFromText(std::u16string_view text);
    bool SetBorderColorFromText(std::u16string_view text);
    // Without the index flag the value's low 24 bits are RGB; with it 256 is by layer, 0 by block,
    // 1 to 255 a palette index and any other value changes nothing.
    void SetColorIndexed(int value, bool isIndex);
    void SetBorderColorIndexed(int value, bool isIndex);
    void SetLinetypeScale(double scale);      // 0.001 to 1000
    void SetLineweight(int32_t lineweight);   // 0 to 300, -1, -2, -3
    void SetDefaultLineweight(int32_t value); // 0 to 300
    void SetLineweightScale(int32_t value);   // 1 to 50
    // After 599 also fires the lineweight-display property 435.
    void SetLineweightDisplay(bool on);
    void LineweightDisplayOff();
    // The view table's current record; null is ignored.
    void SetActiveView(KxDbTableRecord* view);
    // Only an ordinary block that is neither special nor temporary becomes current; no event.
    void SetCurrentBlock(KxDbBlock* block);
    // On: stores the switch and gives every layout the active view's visible window; off: clears it.
    // Neither marks the drawing modified.
    void SetSyncLayoutsZoom(bool on);
    // While layouts are synchronised, every view of a paper space shows the window.
    void SyncLayoutsZoom(const CGeRect& window);

    KxDrawingUnits units;
    std::array<uint32_t, kViewColorCount> viewColors{};

    // ---- Colour list: the colours offered by colour choosers. ----
    const std::vector<uint32_t>& ColorList() const { return colorList_; }
    // By layer, by block and the palette indexes 1 to 7.
    void ResetColorList();
    // Reset, then every distinct colour and border colour the entities use that is not by block, by
    // layer, index 7 or by colour, in block and drawing order, up to kMaxColorListSize.
    void CollectColors();
    // One entity's step of CollectColors, for walks that do more than collect.
    void CollectEntityColors(const KxDbEntity& entity);
    // A listed colour gives its position and false; otherwise it is appended when there is room
    // (true) and the position is the last entry's.
    bool AddColorToList(uint32_t color, int* position = nullptr);

    // ---- Blocks and styles. ----
    // Clears the work flags 0x2 and 0x4 of every block.
    void ClearBlockFlags();
    // The use counts of blocks, layers, linetypes, text styles and images: the live entities' layers
    // and linetypes, the blocks the references insert, and the linetypes of the layers that are not
    // temporary.
    void MarkUsedObjects();
    // Whether anything still refers to the record: an entity of any block, erased ones included (an
    // undo brings them back), a layer, a dimension style or a multiline style.
    bool IsReferenced(const KxDbTableRecord& record) const;
    // Every live reference to the block (with none: to a block flagged changed) follows the block's
    // attribute definitions when it has some; with regenerate the views are rebuilt after each.
    void UpdateBlockRefs(const KxDbBlock* block, bool regenerate);
    // Every entity measured with the style rebuilds its geometry at the next regeneration.
    void MarkTextStyleUsers(const KxDbTableRecord* style);
    // Every dimension and leader of every block rebuilds its geometry at the next regeneration, as
    // after a change of the dimension styles.
    void MarkDimsForRegen();
    // Flags every ordinary block that nothing uses temporary and, with deleteThem, deletes them with
    // their views; answers how many were unused.
    int DeleteUnusedObjects(bool deleteThem);
    // Binds every text style to the font it names.
    void BindTextStyleFonts();
    // Regenerates every view for the entity, or wholly for none (the text styles bound to their fonts
    // first, so that texts measure with the fonts they name).
    void RegenViews(KxDbEntity* entity);
    // After the block's selection moved or turned: the views of that block follow it in place
    // (KxDbView::FollowMotion), the others regenerate wholly.
    void FollowMotionInViews(const KxDbBlock& moved, const KxEntityMotion& motion);

    // ---- The native drawing record (drawing_file*.cpp). ----
    // "KXD" and the version in four digits; false when the stream fails.
    static bool WriteSignature(CVyStream& stream, int version);
    // Reads the signature and gives the stream the version; a foreign or too old one sets the
    // stream's result code (102, 101) and fails, telling nobody (see ReadRefusalText).
    static bool ReadSignature(CVyStream& stream);
    // The whole drawing: signature, header with the preview (packed; none for a null preview),
    // settings, every table and the blocks with their entities. True when the stream has no error.
    bool Write(CVyStream& stream, const uint8_t* preview = nullptr, uint32_t previewLength = 0);
    // Reads a whole drawing record into the drawing's tables, which the caller has emptied. Older
    // versions from 31 on are read through their gates. False leaves what was read in place.
    bool Read(CVyStream& stream);

    // ---- Load, save and exchange (drawing_io*.cpp). ----
    // Events are off while a drawing loads and restored afterwards; a load ends with the drawing not
    // modified and one drawing-modified event (when events are on). Errors of plug-ins land in the
    // caller's buffer of kPluginErrorTextSize units (none: dropped).
    //
    // Native files (kxd binary, kxt text, any letter case) are read by the engine, other extensions
    // by the first enabled import plug-in that lists them. A load that fails leaves the drawing as it
    // was: the file is read into new tables, which take the old ones' place only when it is whole.
    // A native file whose signature is refused shows why in an error box, and the same text goes
    // to the caller's buffer; so does a memory block's, in the box only.
    bool LoadFile(std::u16string_view path, char16_t* errorText);
    // A record in the memory form, in a block of `size` bytes; a failure leaves a new drawing.
    bool LoadMem(const void* block, uint32_t size);
    // What makes a freshly read drawing consistent: current records, fonts, linetype patterns,
    // pictures, block names, empty layouts, colour list, identifier counter.
    bool FinishLoad();
    // The same after an insert or a paste: linetype patterns, colour list, fonts, layer index.
    bool FixUpAfterLoad();
    // Adds the model space of the drawing file at `path` to this drawing's model space: the file is
    // loaded into a drawing of its own, whose entities are copied over with the layers, linetypes and
    // blocks they use. `blockMode` says what becomes of a block of the same name (0 kept, 1 replaced,
    // 2 the user is asked over `window`). False, with nothing changed, when the file does not load.
    bool Insert(std::u16string_view path, char16_t* errorText, int blockMode, void* window);
    // Copies the source's model-space entities into this drawing's model space, then the fix-ups.
    bool MergeModelSpace(KxDbDrawing& source, int blockMode, void* window);
    // Native files are written beside the file and take its place once complete, so that a failed
    // save leaves the previous file as it was; other extensions go to the first enabled export
    // plug-in that lists them (with the same care). The file name becomes the path (event 402). With
    // `backup`, a file about to be replaced is first copied to its backup (MakeBackupFile), while the
    // save holds the file against other saves; a backup that cannot be made is told to the user.
    bool SaveFile(std::u16string_view path, const uint8_t* preview, uint32_t previewLength, char16_t* errorText,
                  bool backup = false);
    // The memory form into the block (none: only counting) and its byte count plus 8: a caller asks
    // first without a block, then passes a block of that size.
    uint32_t SaveMem(void* block, uint32_t size);
    // Makes the target a new drawing holding the source's model space taken apart into points, lines,
    // arcs and circles, on layers of the same names, with the source's active view window; the
    // caller then saves the target (drawing_io_explode.cpp).
    static bool SaveExploded(const KxDbDrawing& source, KxDbDrawing& target);

private:
    void SetColorField(uint32_t& field, int value, bool isIndex);
    // The largest identifier of the blocks and of every table's records, entities left out.
    uint64_t LargestRecordId() const;
    // Exchanges everything a drawing record holds (the tables with their records and entities,
    // identity, user data, settings, identifiers) with the other drawing; the file name, the modified
    // flag and the host's values stay. Tables are not rebound: both drawings' tables must belong to
    // this one (drawing_io_content.cpp).
    void ExchangeContent(KxDbDrawing& other);
    // Replaces the tables by empty ones that belong to the owner.
    void ResetTables(KxDbDrawing* owner);
    // Reads through `read` into new content; on success the old content goes, on failure it comes
    // back. Events are off meanwhile.
    template <class ReadContent>
    bool LoadContent(ReadContent read);
    // The parts of Read after the signature, in the record's order; each false on a refused value or
    // a failed stream.
    // Identity, comment, user data and the extra data block.
    bool ReadIdentity(CVyStream& stream, int version);
    // View colours, units, lineweights, scales and multiline defaults.
    bool ReadSettings(CVyStream& stream, int version);
    // Linetypes, layers with their filters and states, text, dimension and multiline styles, images.
    bool ReadTables(CVyStream& stream, int version);

    // Every field below is exchanged by ExchangeContent except the file name, the modified flag and
    // the host's values.

    platform::Guid guid_;
    std::u16string fileName_;
    std::u16string comment_;
    std::array<std::u16string, kUserValueCount> userStrings_;
    std::unique_ptr<uint8_t[]> extraData_;
    uint32_t extraDataSize_ = 0;

    // Built and destroyed in this order: blocks (with their entities) go before the records they use.
    std::unique_ptr<KxDbBlockTable> blocks_;
    std::unique_ptr<KxDbLayerTable> layers_;
    std::unique_ptr<KxDbLinetypeTable> linetypes_;
    std::unique_ptr<KxDbViewTable> views_;
    std::unique_ptr<KxDbTextStyleTable> textStyles_;
    std::unique_ptr<KxDbDimStyleTable> dimStyles_;
    std::unique_ptr<KxDbMlineStyleTable> mlineStyles_;
    std::unique_ptr<KxDbImageTable> images_;

    uint32_t color_ = kColorByLayer;
    uint32_t borderColor_ = kColorByLayer;
    double linetypeScale_ = 1.0;
    int32_t lineweight_ = -1;
    int32_t defaultLineweight_ = 25;
    int32_t lineweightScale_ = 7;
    bool lineweightDisplay_ = false;
    bool modified_ = false;
    bool syncLayoutsZoom_ = false;
    uint64_t idCounter_ = 0;
    uint64_t largestIdRead_ = 0;
    std::vector<uint32_t> colorList_;
};

} // namespace kx
