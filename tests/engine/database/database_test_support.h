#pragma once
// Test doubles and helpers of the drawing database tests: a plain record of any table kind, a small
// entity kind holding one point, a recorder of the host events the database fires, and round trips
// of records through the three forms of the record stream.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/record_fields.h"
#include "database/symbol_table.h"
#include "database/table_record.h"
#include "foundation/engine_context.h"
#include "foundation/ge_point.h"
#include "foundation/host_events.h"
#include "foundation/vy_stream.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace db_test {

using namespace kx;

// A record of any kind: "0" and "Standard" are its standard names, as for layers and styles.
class TestRecord : public KxDbTableRecord {
public:
    TestRecord(KxDbDrawing* drawing, KxObjectType tableKind) : KxDbTableRecord(drawing, tableKind) {}

    void MarkStandard(std::u16string_view name) override
    {
        if (name == u"0" || name == u"Standard")
            SetFlags(Flags() | kRecordStandard);
    }
    bool Write(CVyStream& stream) override { return WriteCommon(stream, "TEST"); }
    bool Read(CVyStream& stream) override { return ReadCommon(stream); }
    bool IsStandard() const override { return (Flags() & kRecordStandard) != 0; }
    // Only the properties every record has.
    bool GetKindProp(int) const override { return false; }
    bool PutKindProp(int, PropCellKind) override { return false; }
};

// The test entities freed so far, in the order they went.
inline std::vector<const void*>& FreedEntities()
{
    static std::vector<const void*> freed;
    return freed;
}

// An entity kind with one point: its record is the two coordinates. It notes when it is freed.
class TestEntity : public KxDbEntity {
public:
    static constexpr uint16_t kCode = kEntPoint;

    explicit TestEntity(KxDbBlock* block, uint16_t code = kCode) : KxDbEntity(block, code) {}
    ~TestEntity() override { FreedEntities().push_back(this); }

    bool Write(CVyStream& stream) override
    {
        stream.WriteFloat8(point.x, "X");
        stream.WriteFloat8(point.y, "Y");
        return !stream.Failed();
    }
    bool Read(CVyStream& stream) override
    {
        point.x = stream.ReadFloat8();
        point.y = stream.ReadFloat8();
        return !stream.Failed();
    }
    KxDbEntity* Clone(KxDbBlock* target) override
    {
        auto* copy = static_cast<TestEntity*>(target->AddEntity(new TestEntity(target)));
        copy->point = point;
        return copy;
    }
    int GetSubCount() const override { return 0; }
    bool ListProps(int, KxPropDesc&) const override { return false; }
    bool GetPropText(int, std::u16string&) const override { return false; }
    bool SetPropText(int, std::u16string_view) override { return false; }
    std::u16string_view TypeName() const override { return u"Point"; }
    void Move(const CGePoint& d) override { point.x += d.x, point.y += d.y; }
    void Scale(const CGePoint* base, double fx, double fy) override
    {
        const CGePoint b = base ? *base : CGePoint();
        point.Set(b.x + (point.x - b.x) * fx, b.y + (point.y - b.y) * fy);
    }
    void Rotate(const CGePoint*, double) override {}
    void Mirror(const CGeLine&) override {}

    CGePoint point;
};

// A plain record of the table's kind joined to the table (taking the drawing's next identifier),
// then named.
inline TestRecord* JoinRecord(KxDbSymbolTable& table, std::u16string_view name)
{
    auto* record = table.Join(std::make_unique<TestRecord>(table.Drawing(), table.Kind()));
    record->SetName(name);
    return record;
}

inline TestEntity* AddTestEntity(KxDbBlock& block, double x = 0, double y = 0)
{
    auto* entity = static_cast<TestEntity*>(block.AddEntity(new TestEntity(&block)));
    entity->point.Set(x, y);
    return entity;
}

// Records the database's host events in the order they fire.
struct RecordedEvent {
    std::string name;
    void* object;
    int number;
    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
    friend void PrintTo(const RecordedEvent& e, std::ostream* out)
    {
        *out << e.name << "(" << e.object << ", " << e.number << ")";
    }
};

inline std::vector<RecordedEvent>& RecordedEvents()
{
    static std::vector<RecordedEvent> events;
    return events;
}

// Registers the recorder on PropChanged, EntProp, AddEntity and EntErase (which answers veto when
// asked to).
inline void RecordEvents(bool vetoErase = false)
{
    RecordedEvents().clear();
    RegisterHostEvent<HostEvent::PropChanged>([](void* object, int number, void*) {
        RecordedEvents().push_back({"PropChanged", object, number});
    });
    RegisterHostEvent<HostEvent::EntProp>([](void* entity, int property) {
        RecordedEvents().push_back({"EntProp", entity, property});
    });
    RegisterHostEvent<HostEvent::AddEntity>([](void*, void*, void* entity) {
        RecordedEvents().push_back({"AddEntity", entity, 0});
    });
    if (vetoErase)
        RegisterHostEvent<HostEvent::EntErase>([](void* entity) {
            RecordedEvents().push_back({"EntErase", entity, 0});
            SetEventReturnCode(1);
        });
    else
        RegisterHostEvent<HostEvent::EntErase>([](void* entity) {
            RecordedEvents().push_back({"EntErase", entity, 0});
        });
}

enum class Form { Memory, Binary, Text };
inline const Form kAllForms[] = {Form::Memory, Form::Binary, Form::Text};

inline const char* FormName(Form form)
{
    return form == Form::Memory ? "memory" : form == Form::Binary ? "binary" : "text";
}

// Writes through `write` in the form, then reads the result back through `read` with the given file
// version; answers read's result. The stream of the read has the file-form flag for the file forms.
class StreamRoundTrip {
public:
    bool Run(Form form, const std::function<bool(CVyStream&)>& write, const std::function<bool(CVyStream&)>& read,
             int version = kCurrentFileVersion)
    {
        CVyStream out;
        out.Init();
        out.SetTextMode(form == Form::Text);
        const std::u16string path = folder_.WidePath(form == Form::Text ? "record.kxt" : "record.kxd");
        if (form == Form::Memory) {
            out.OpenMemory(1, nullptr);
            write(out);
            const uint32_t size = out.Close();
            memory_.assign(size + 1, 0);
            out.OpenMemory(size + 1, memory_.data());
        } else {
            out.Open(path, true);
        }
        const bool written = write(out);
        out.Close();
        EXPECT_TRUE(written) << FormName(form);

        CVyStream in;
        in.Init();
        in.SetTextMode(form == Form::Text);
        in.SetFileVersion(version);
        if (form == Form::Memory) {
            in.OpenMemory(uint32_t(memory_.size()), memory_.data());
        } else {
            in.Open(path, false);
            in.SetFileForm(true);
        }
        const bool result = read(in);
        in.Close();
        return result;
    }

    std::string FileText(Form form) const { return folder_.Read(form == Form::Text ? "record.kxt" : "record.kxd"); }

private:
    ScratchFolder folder_;
    std::vector<uint8_t> memory_;
};

// Reads `bytes` (a hand-built binary record) through `read` with the version, as a drawing file.
inline bool ReadBytes(const std::string& bytes, int version, const std::function<bool(CVyStream&)>& read)
{
    ScratchFolder folder;
    folder.Write("old.kxd", bytes);
    CVyStream in;
    in.Init();
    in.Open(folder.WidePath("old.kxd"), false);
    in.SetFileVersion(version);
    in.SetFileForm(true);
    const bool result = read(in);
    in.Close();
    return result;
}

// Little-endian field bytes for hand-built records.
class RecordBytes {
public:
    template <class T>
    RecordBytes& Put(T value)
    {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    RecordBytes& Text(std::u16string_view text)
    {
        Put(uint16_t(text.size()));
        bytes_.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Every test starts from a fresh engine state with the recorder cleared.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        RecordedEvents().clear();
    }
};

// A new drawing with its default records (layer "0", the standard linetypes...) and model space.
class DrawingTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        drawing.InitDefaults();
        model = drawing.ModelSpace();
        layer0 = static_cast<KxDbLayer*>(drawing.Layers().FindByName(u"0"));
        continuous = drawing.Linetypes().FindContinuous();
        byLayer = static_cast<KxDbLinetype*>(drawing.Linetypes().FindByName(u"ByLayer"));
        RecordedEvents().clear();
    }
    KxDbLayer* AddLayer(std::u16string_view name, uint32_t color = IndexColor(7))
    {
        return drawing.Layers().Add(name, color, nullptr, -3, false, true);
    }
    KxDbLinetype* AddLinetype(std::u16string_view name, std::u16string_view definition = u"A,.5,-.25")
    {
        return drawing.Linetypes().Add(name, definition, u"");
    }

    KxDbDrawing drawing;
    KxDbBlock* model = nullptr;
    KxDbLayer* layer0 = nullptr;
    KxDbLinetype* continuous = nullptr;
    KxDbLinetype* byLayer = nullptr;
};

} // namespace db_test
