#pragma once
// Shared ground of the entity tests: a new drawing with its model space at the engine's start state,
// a recorder of the drawing-modified and entity-property events, and record round trips through the
// three forms of the record stream.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/entity_factory.h"
#include "foundation/engine_context.h"
#include "foundation/ge_point.h"
#include "foundation/host_events.h"
#include "foundation/vy_stream.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#define EXPECT_POINT_NEAR(actual, ex, ey, tol)                                                                         \
    do {                                                                                                               \
        const kx::CGePoint p_ = (actual);                                                                              \
        EXPECT_NEAR(p_.x, (ex), (tol)) << "x of " #actual;                                                             \
        EXPECT_NEAR(p_.y, (ey), (tol)) << "y of " #actual;                                                             \
    } while (0)

// One PropChanged (599 and its siblings) or EntProp event as the host saw it.
struct FiredEvent {
    enum Kind { PropChanged, EntProp } kind;
    void* object;
    int number;
    bool operator==(const FiredEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FiredEvent& event)
{
    return out << (event.kind == FiredEvent::PropChanged ? "PropChanged(" : "EntProp(") << event.object << ", "
               << event.number << ")";
}

inline std::vector<FiredEvent>& FiredEvents()
{
    static std::vector<FiredEvent> events;
    return events;
}

// The common entity record as a drawing file of that version holds it: identifier 5, no layer or
// linetype, no border colour and no extra data; the elevation only where the version has it.
// An identifier field as a drawing file of that version holds it.
inline void WriteRecordIdField(kx::CVyStream& s, int version, int64_t identifier)
{
    if (version > 48) {
        s.WriteInt8(identifier);
    } else {
        s.WriteInt4(int32_t(identifier));
        if (version >= 40)
            s.WriteInt4(0);
    }
}

inline void WriteCommonRecord(kx::CVyStream& s, int version, uint32_t flags = 0, double elevation = 4)
{
    for (int64_t identifier : {5, 0, 0})
        WriteRecordIdField(s, version, identifier);
    s.WriteInt4(256, "Color");
    s.WriteFloat4(1, "Linetype scale");
    if (version <= 40)
        s.WriteInt2(int16_t(flags));
    else
        s.WriteInt4(int32_t(flags));
    s.WriteInt2(-1, "Lineweight");
    if (version > 53)
        s.WriteFloat8(elevation, "Z coord");
    if (version > 62)
        s.WriteInt1(255, "Alpha");
    s.WriteInt4(0, "UserData");
    if (version > 40 && version < 54)
        for (int i = 0; i < 3; ++i)
            s.WriteFloat8(0);
}

enum class StreamForm { binaryFile, textFile, memory };

inline std::string StreamFormName(const testing::TestParamInfo<StreamForm>& info)
{
    switch (info.param) {
    case StreamForm::binaryFile:
        return "BinaryFile";
    case StreamForm::textFile:
        return "TextFile";
    case StreamForm::memory:
        return "Memory";
    }
    return "";
}

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
        block = drawing->ModelSpace();
        FiredEvents().clear();
        kx::RegisterHostEvent<kx::HostEvent::PropChanged>([](void* object, int number, void*) {
            FiredEvents().push_back({FiredEvent::PropChanged, object, number});
        });
        kx::RegisterHostEvent<kx::HostEvent::EntProp>([](void* entity, int property) {
            FiredEvents().push_back({FiredEvent::EntProp, entity, property});
        });
    }

    // What a setter of the entity fires for the property: 599 for the drawing, then the property.
    std::vector<FiredEvent> SetterEvents(kx::KxDbEntity* entity, int propertyId) const
    {
        return {{FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                {FiredEvent::EntProp, entity, propertyId}};
    }
    std::vector<FiredEvent> ModifiedOnly() const
    {
        return {{FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified}};
    }

    // Writes with `write` and reads back with `read` through one form of the stream.
    void ThroughStream(StreamForm form, int version, const std::function<void(kx::CVyStream&)>& write,
                       const std::function<void(kx::CVyStream&)>& read)
    {
        kx::CVyStream out;
        out.Init();
        std::vector<uint8_t> memory;
        if (form == StreamForm::memory) {
            ASSERT_TRUE(out.OpenMemory(UINT32_MAX, nullptr));
            write(out);
            memory.resize(out.Close() + 1);
            out.Init();
            ASSERT_TRUE(out.OpenMemory(uint32_t(memory.size()), memory.data()));
        } else {
            out.SetTextMode(form == StreamForm::textFile);
            ASSERT_TRUE(out.Open(scratch.WidePath("record"), true));
        }
        write(out);
        out.Close();
        ASSERT_FALSE(out.Failed());

        kx::CVyStream in;
        in.Init();
        if (form == StreamForm::memory) {
            ASSERT_TRUE(in.OpenMemory(uint32_t(memory.size()), memory.data()));
        } else {
            in.SetTextMode(form == StreamForm::textFile);
            in.SetFileForm(true);
            ASSERT_TRUE(in.Open(scratch.WidePath("record"), false));
        }
        in.SetFileVersion(version);
        read(in);
        in.Close();
    }

    // The entity's whole record (common part and its kind's fields) written and read back into a new
    // entity of the same type code in a second drawing; null when the read failed.
    kx::KxDbEntity* RoundTrip(kx::KxDbEntity& source, StreamForm form)
    {
        kx::KxDbEntity* copy = nullptr;
        ThroughStream(
            form, kCurrentVersion, [&](kx::CVyStream& s) { EXPECT_TRUE(source.WriteCommon(s)); },
            [&](kx::CVyStream& s) {
                copy = kx::CreateEntityForCode(*OtherBlock(), source.RecordTypeCode());
                if (copy && !copy->ReadCommon(s))
                    copy = nullptr;
            });
        return copy;
    }

    // A record of the kind, as `fields` writes it after the common record of the version, read into a
    // new entity of the second drawing; answer tells whether the read succeeded.
    kx::KxDbEntity* ReadKindRecord(uint16_t code, int version, const std::function<void(kx::CVyStream&)>& fields,
                                   bool& answer)
    {
        kx::KxDbEntity* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, version);
                fields(s);
            },
            [&](kx::CVyStream& s) {
                read = kx::CreateEntityForCode(*OtherBlock(), code);
                answer = read->ReadCommon(s) && !s.Failed();
            });
        return read;
    }

    kx::KxDbBlock* OtherBlock()
    {
        if (!other) {
            other = std::make_unique<kx::KxDbDrawing>();
            other->InitDefaults();
        }
        return other->ModelSpace();
    }

    static constexpr int kCurrentVersion = 63;

    ScratchFolder scratch;
    std::unique_ptr<kx::KxDbDrawing> drawing;
    std::unique_ptr<kx::KxDbDrawing> other;
    kx::KxDbBlock* block = nullptr;
};
