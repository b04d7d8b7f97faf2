// The block record: the common table record, the block's own fields, then every live entity with its
// type code before its record.
#include "database/block.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/entity_factory.h"
#include "database/file_progress.h"
#include "foundation/error_state.h"
#include "foundation/vy_stream.h"

#include <string>

namespace kx {

namespace block_record_detail {

// "ENTITY type: LINE -----------": the label the text form shows above each entity.
std::string EntityLabel(std::u16string_view typeName)
{
    std::string label = "ENTITY type: ";
    for (char16_t c : typeName)
        label += c < 0x80 ? static_cast<char>(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c) : '?';
    return label + " -----------";
}

} // namespace block_record_detail

bool KxDbBlock::Write(CVyStream& stream)
{
    if (!WriteCommon(stream, "BLOCK"))
        return false;
    stream.WriteInt1(static_cast<uint8_t>(type_), "Block Type");
    stream.WriteFloat8(baseX_, "Base point X");
    stream.WriteFloat8(baseY_, "Base point Y");
    stream.WriteFloat8(baseZ_, "Base point Z");
    stream.WriteInt1(static_cast<uint8_t>(units_), "Units (KX_UNIT_...)");
    stream.WriteInt4(CountEnts(), "Number of entities");
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->IsErased())
            continue;
        // Only the text form shows the label: the binary forms are not kept waiting for it.
        const bool labelled = stream.TextMode() && stream.Comments();
        const std::string label = labelled ? block_record_detail::EntityLabel(entity->TypeName()) : std::string();
        stream.WriteInt2(static_cast<int16_t>(entity->RecordTypeCode()), labelled ? label.c_str() : nullptr);
        if (!entity->WriteCommon(stream))
            return false;
        FileProgressStep(Drawing());
    }
    return !stream.Failed();
}

bool KxDbBlock::Read(CVyStream& stream)
{
    if (!ReadCommon(stream))
        return false;
    if (KxDbDrawing* drawing = Drawing())
        drawing->NoteIdRead(id);

    type_ = static_cast<KxBlockType>(stream.ReadInt1());
    baseX_ = stream.ReadFloat8();
    baseY_ = stream.ReadFloat8();
    baseZ_ = stream.ReadFloat8();
    SetUnits(static_cast<int8_t>(stream.ReadInt1()));
    const int version = stream.FileVersion();
    if (version >= 36 && version <= 53 && type_ != kBlockPaperSpace)
        for (int i = 0; i < 6; ++i)
            stream.ReadFloat8();

    const int32_t count = stream.ReadInt4();
    SetFlags(Flags() & ~kBlockFlagHasRefs);
    readingEntities_ = true;
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        const auto code = static_cast<uint16_t>(stream.ReadInt2());
        if (stream.Failed())
            break;
        KxDbEntity* entity = CreateEntityForCode(*this, code);
        if (!entity) {
            stream.SetError();
            break;
        }
        if (!entity->ReadCommon(stream))
            stream.SetError();
        if (!FileProgressStep(Drawing())) {
            // The host stopped the read: the drawing's loader puts back what it held before.
            SetErrorCode(kErrorUserCancelled);
            stream.SetError();
        }
    }
    readingEntities_ = false;
    SetFlags(Flags() & ~kBlockFlagCopied);
    return !stream.Failed();
}

} // namespace kx
