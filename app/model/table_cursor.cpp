#include "app/model/table_cursor.h"

#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/shared_functions.h"

void cTable::InitLayers()
{
    *this = cTable(kLayer, drawing_property::kCurrentLayer);
}
void cTable::InitLinetypes()
{
    *this = cTable(kLinetype, 512);
}
void cTable::InitTextStyles()
{
    *this = cTable(kTextStyle, 514);
}
void cTable::InitBlocks()
{
    *this = cTable(kBlock, 0);
}
void cTable::InitViews()
{
    *this = cTable(kView, 0);
}

cTable cTable::AttachLayer(KxHandle layer)
{
    return cTable(kLayer, drawing_property::kCurrentLayer, layer);
}
cTable cTable::AttachBlock(KxHandle block)
{
    return cTable(kBlock, 0, block);
}
cTable cTable::AttachTextStyle(KxHandle style)
{
    return cTable(kTextStyle, 514, style);
}
cTable cTable::AttachView(KxHandle view)
{
    return cTable(kView, 0, view);
}

KxHandle cTable::First(KxHandle drawing)
{
    handle = EngineApi::kxDrwGetFirstObject(drawing, objectType);
    return handle;
}

KxHandle cTable::Next(KxHandle drawing)
{
    handle = EngineApi::kxDrwGetNextObject(drawing, handle);
    return handle;
}

KxHandle cTable::FindByName(KxHandle drawing, const std::u16string& name)
{
    handle = EngineApi::kxDrwGetObjectByName(drawing, objectType, NonEmptyText(name).c_str());
    return handle;
}

void cTable::MakeCurrent()
{
    PutHandle(GetDrawing(), currentProperty, handle);
}

KxHandle cTable::SelectByName(KxHandle drawing, const std::u16string& name)
{
    FindByName(drawing, name);
    MakeCurrent();
    return handle;
}

int cTable::ClearLayer(KxHandle block)
{
    return handle ? EngineApi::kxLayerClear(handle, block) : 0;
}

std::u16string cTable::GetName() const
{
    return PropText(handle, 1002);
}
void cTable::SetName(const std::u16string& name)
{
    PutText(handle, 1002, name.empty() ? u"<erreur Nom>" : name);
}
std::u16string cTable::GetComment() const
{
    return PropText(handle, 1003);
}
void cTable::SetComment(const std::u16string& comment)
{
    PutText(handle, 1003, NonEmptyText(comment));
}
KxHandle cTable::GetDrawing() const
{
    return PropHandle(handle, 1004);
}
std::u16string cTable::GetXDataText() const
{
    return PropText(handle, 1015);
}
void cTable::SetXDataText(const std::u16string& text)
{
    PutText(handle, 1015, NonEmptyText(text));
}

std::u16string cTable::GetXDataValue(const std::u16string& key) const
{
    return cXData(GetXDataText()).GetValue(key);
}

std::u16string cTable::SetXDataValue(const std::u16string& key, const std::u16string& value)
{
    const std::u16string text = cXData(GetXDataText()).SetValue(key, value);
    SetXDataText(text);
    return text;
}

int cTable::GetSourceKind() const
{
    return PropInt(handle, 1016);
}
void cTable::SetSourceKind(int kind)
{
    PutInt(handle, 1016, kind);
}
int cTable::GetGroupKey() const
{
    return PropInt(handle, 1017);
}
int cTable::GetRecordId() const
{
    return PropInt(handle, 1001);
}
void cTable::SetProp1017(int groupKey)
{
    PutInt(handle, 1017, groupKey);
}
int cTable::GetSavedVisibility() const
{
    return PropInt(handle, 1018);
}
void cTable::SetSavedVisibility(int visibility)
{
    PutInt(handle, 1018, visibility);
}
void cTable::SetRememberedColor(int rgb)
{
    PutInt(handle, 1019, rgb);
}
int cTable::GetSigWindow() const
{
    return PropInt(handle, 1020);
}
void cTable::SetSigWindow(int window)
{
    PutInt(handle, 1020, window);
}
std::u16string cTable::GetColorText() const
{
    return PropText(handle, 1125);
}
void cTable::SetColorText(const std::u16string& colour)
{
    PutText(handle, 1125, NonEmptyText(colour));
}
int cTable::GetColor() const
{
    return PropInt(handle, 1127);
}
int cTable::GetColorValue() const
{
    return PropInt(handle, 1128);
}
void cTable::SetColorValue(int rgb)
{
    PutInt(handle, 1128, rgb);
}
void cTable::SetBorderColorText(const std::u16string& colour)
{
    PutText(handle, 1126, NonEmptyText(colour));
}
bool cTable::IsLocked() const
{
    return PropBool(handle, 1133);
}
void cTable::SetLocked(bool on)
{
    PutBool(handle, 1133, on);
}
bool cTable::IsVisible() const
{
    return PropBool(handle, 1135);
}
void cTable::SetVisible(bool on)
{
    PutBool(handle, 1135, on);
}
// The engine keeps the opposite flag: 1134 is true for a layer that does not print.
bool cTable::IsPrintable() const
{
    return handle && !PropBool(handle, 1134);
}
void cTable::SetPrintable(bool on)
{
    PutBool(handle, 1134, !on);
}
void cTable::SetLinetype(KxHandle linetype)
{
    PutHandle(handle, 1131, linetype);
}
std::u16string cTable::GetLinetypeName() const
{
    return PropText(handle, 1131);
}

bool cTable::IsModelSpace() const
{
    return PropBool(handle, 1311);
}
bool cTable::IsPaperSpace() const
{
    return PropBool(handle, 1312);
}
bool cTable::HasAttDefs() const
{
    return PropBool(handle, 1327);
}
int cTable::GetEntityCount() const
{
    return PropInt(handle, 1319);
}

std::u16string cTable::GetFontFile() const
{
    return PropText(handle, 1175);
}
double cTable::GetTextHeight() const
{
    return PropFloat(handle, 1177);
}
void cTable::SetTextHeight(double height)
{
    PutFloat(handle, 1177, height);
}
double cTable::GetWidthFactor() const
{
    return PropFloat(handle, 1178);
}
void cTable::SetWidthFactor(double factor)
{
    PutFloat(handle, 1178, factor);
}
double cTable::GetObliqueAngle() const
{
    return PropFloat(handle, 1179);
}
void cTable::SetObliqueAngle(double angle)
{
    PutFloat(handle, 1179, angle);
}
double cTable::GetDefaultAngle() const
{
    return PropFloat(handle, 1180);
}
void cTable::SetDefaultAngle(double angle)
{
    PutFloat(handle, 1180, angle);
}
int cTable::GetDefaultAlignment() const
{
    return PropInt(handle, 1181);
}
void cTable::SetDefaultAlignment(int alignment)
{
    PutInt(handle, 1181, alignment);
}
bool cTable::IsUpsideDown() const
{
    return PropBool(handle, 1182);
}
void cTable::SetUpsideDown(bool on)
{
    PutBool(handle, 1182, on);
}
bool cTable::IsBackward() const
{
    return PropBool(handle, 1183);
}
void cTable::SetBackward(bool on)
{
    PutBool(handle, 1183, on);
}
double cTable::GetLineSpacing() const
{
    return PropFloat(handle, 1184);
}
void cTable::SetLineSpacing(double spacing)
{
    PutFloat(handle, 1184, spacing);
}
double cTable::GetCharSpacing() const
{
    return PropFloat(handle, 1185);
}
void cTable::SetCharSpacing(double spacing)
{
    PutFloat(handle, 1185, spacing);
}
