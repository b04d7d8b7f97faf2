/*
 * Moves a cursor over the engine's tables and turns property access into calls on the record it
 * stands on. Init or Attach fixes the table kind and the drawing property that names its current
 * record; First, Next and FindByName set the shared handle, and the getters and setters work on
 * that handle. Values are not cached and nothing is freed here. No method checks that a layer,
 * block or text-style property fits the table kind, so the caller must keep to the right group.
 */
#include "app/model/table_cursor.h"

#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/shared_functions.h"

// Assigning a fresh cursor resets all three members, so the handle is null afterwards: First or
// FindByName must set it before a property is used.
void cTable::InitLayers()
{
    *this = cTable(kLayer, kxPropDrawingCurrentLayer);
}
void cTable::InitLinetypes()
{
    *this = cTable(kLinetype, kxPropDrawingCurrentLinetype);
}
void cTable::InitTextStyles()
{
    *this = cTable(kTextStyle, kxPropDrawingCurrentTextStyle);
}
// Property 0 marks a table without a current record, so MakeCurrent and SelectByName are not meant
// for this cursor, nor for the views below.
void cTable::InitBlocks()
{
    *this = cTable(kBlock, 0);
}
void cTable::InitViews()
{
    *this = cTable(kView, 0);
}

// Unlike InitLayers, this gives a cursor that already stands on a record. It only borrows the
// handle: dropping the cursor leaves the layer in place.
cTable cTable::AttachLayer(KxHandle layer)
{
    return cTable(kLayer, kxPropDrawingCurrentLayer, layer);
}
cTable cTable::AttachBlock(KxHandle block)
{
    return cTable(kBlock, 0, block);
}
cTable cTable::AttachTextStyle(KxHandle style)
{
    return cTable(kTextStyle, kxPropDrawingCurrentTextStyle, style);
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

// The walk goes on from the shared handle, so a FindByName or SetHandle between two calls changes
// where it continues. Lookups inside a loop need a second cursor.
KxHandle cTable::Next(KxHandle drawing)
{
    handle = EngineApi::kxDrwGetNextObject(drawing, handle);
    return handle;
}

// The cursor moves even when the search fails: the handle is then null and the former record is
// lost to it.
KxHandle cTable::FindByName(KxHandle drawing, const std::u16string& name)
{
    handle = EngineApi::kxDrwGetObjectByName(drawing, objectType, NonEmptyText(name).c_str());
    return handle;
}

// The drawing is asked of the record itself, so the cursor must stand on one; currentProperty then
// tells which setting of the drawing receives the handle.
void cTable::MakeCurrent()
{
    PutHandle(GetDrawing(), currentProperty, handle);
}

// The drawing given serves for the search only, since MakeCurrent takes it from the record found.
// The answer is null when the name is absent.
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
    return PropText(handle, kxPropRecordName);
}
// Only a truly empty name is replaced; a name of one space goes through as it is.
void cTable::SetName(const std::u16string& name)
{
    PutText(handle, kxPropRecordName, name.empty() ? u"<erreur Nom>" : name);
}
std::u16string cTable::GetComment() const
{
    return PropText(handle, kxPropRecordDescription);
}
void cTable::SetComment(const std::u16string& comment)
{
    PutText(handle, kxPropRecordDescription, NonEmptyText(comment));
}
KxHandle cTable::GetDrawing() const
{
    return PropHandle(handle, kxPropRecordDrawing);
}
std::u16string cTable::GetXDataText() const
{
    return PropText(handle, kxPropRecordXDataText);
}
void cTable::SetXDataText(const std::u16string& text)
{
    PutText(handle, kxPropRecordXDataText, NonEmptyText(text));
}

std::u16string cTable::GetXDataValue(const std::u16string& key) const
{
    return cXData(GetXDataText()).GetValue(key);
}

// Reads the stored text, changes it in memory and writes the whole of it back. The answer is the
// text as cXData gives it; if that is empty, the record still receives NonEmptyText's replacement.
std::u16string cTable::SetXDataValue(const std::u16string& key, const std::u16string& value)
{
    const std::u16string text = cXData(GetXDataText()).SetValue(key, value);
    SetXDataText(text);
    return text;
}

// The program's own values sit in user integers whose property ids follow kxPropRecordUserInt1:
// source kind at +0, group key at +1, saved visibility at +2, remembered colour at +3, window at
// +4. A further value must not reuse one of these offsets.
int cTable::GetSourceKind() const
{
    return PropInt(handle, kxPropRecordUserInt1);
}
void cTable::SetSourceKind(int kind)
{
    PutInt(handle, kxPropRecordUserInt1, kind);
}
int cTable::GetGroupKey() const
{
    return PropInt(handle, kxPropRecordUserInt1 + 1);
}
int cTable::GetRecordId() const
{
    return PropInt(handle, kxPropRecordId);
}
void cTable::SetProp1017(int groupKey)
{
    PutInt(handle, kxPropRecordUserInt1 + 1, groupKey);
}
int cTable::GetSavedVisibility() const
{
    return PropInt(handle, kxPropRecordUserInt1 + 2);
}
void cTable::SetSavedVisibility(int visibility)
{
    PutInt(handle, kxPropRecordUserInt1 + 2, visibility);
}
void cTable::SetRememberedColor(int rgb)
{
    PutInt(handle, kxPropRecordUserInt1 + 3, rgb);
}
int cTable::GetSigWindow() const
{
    return PropInt(handle, kxPropRecordUserInt1 + 4);
}
void cTable::SetSigWindow(int window)
{
    PutInt(handle, kxPropRecordUserInt1 + 4, window);
}
std::u16string cTable::GetColorText() const
{
    return PropText(handle, kxPropLayerColor);
}
void cTable::SetColorText(const std::u16string& colour)
{
    PutText(handle, kxPropLayerColor, NonEmptyText(colour));
}
// Reads the index property; the counterpart of SetColorValue is GetColorValue.
int cTable::GetColor() const
{
    return PropInt(handle, kxPropLayerColorIndex);
}
int cTable::GetColorValue() const
{
    return PropInt(handle, kxPropLayerColorRgb);
}
void cTable::SetColorValue(int rgb)
{
    PutInt(handle, kxPropLayerColorRgb, rgb);
}
void cTable::SetBorderColorText(const std::u16string& colour)
{
    PutText(handle, kxPropLayerBorderColor, NonEmptyText(colour));
}
bool cTable::IsLocked() const
{
    return PropBool(handle, kxPropLayerLocked);
}
void cTable::SetLocked(bool on)
{
    PutBool(handle, kxPropLayerLocked, on);
}
bool cTable::IsVisible() const
{
    return PropBool(handle, kxPropLayerOn);
}
void cTable::SetVisible(bool on)
{
    PutBool(handle, kxPropLayerOn, on);
}
// The engine keeps the opposite flag: 1134 is true for a layer that does not print.
bool cTable::IsPrintable() const
{
    // The handle test makes a cursor without a record answer false; the negated flag alone could
    // report a missing layer as printable.
    return handle && !PropBool(handle, kxPropLayerNotPrintable);
}
void cTable::SetPrintable(bool on)
{
    // Inverted to match IsPrintable: on = true stores false.
    PutBool(handle, kxPropLayerNotPrintable, !on);
}
void cTable::SetLinetype(KxHandle linetype)
{
    PutHandle(handle, kxPropLayerLinetype, linetype);
}
// The property is the one SetLinetype writes as a handle; here it is read as text.
std::u16string cTable::GetLinetypeName() const
{
    return PropText(handle, kxPropLayerLinetype);
}

bool cTable::IsModelSpace() const
{
    return PropBool(handle, kxPropBlockIsModelSpace);
}
bool cTable::IsPaperSpace() const
{
    return PropBool(handle, kxPropBlockIsPaperSpace);
}
bool cTable::HasAttDefs() const
{
    return PropBool(handle, kxPropBlockHasAttDefs);
}
int cTable::GetEntityCount() const
{
    return PropInt(handle, kxPropBlockEntityCount);
}

std::u16string cTable::GetFontFile() const
{
    return PropText(handle, kxPropTextStyleFontFile);
}
double cTable::GetTextHeight() const
{
    return PropFloat(handle, kxPropTextStyleHeight);
}
void cTable::SetTextHeight(double height)
{
    PutFloat(handle, kxPropTextStyleHeight, height);
}
double cTable::GetWidthFactor() const
{
    return PropFloat(handle, kxPropTextStyleWidthFactor);
}
void cTable::SetWidthFactor(double factor)
{
    PutFloat(handle, kxPropTextStyleWidthFactor, factor);
}
double cTable::GetObliqueAngle() const
{
    return PropFloat(handle, kxPropTextStyleOblique);
}
void cTable::SetObliqueAngle(double angle)
{
    PutFloat(handle, kxPropTextStyleOblique, angle);
}
double cTable::GetDefaultAngle() const
{
    return PropFloat(handle, kxPropTextStyleDefaultAngle);
}
void cTable::SetDefaultAngle(double angle)
{
    PutFloat(handle, kxPropTextStyleDefaultAngle, angle);
}
int cTable::GetDefaultAlignment() const
{
    return PropInt(handle, kxPropTextStyleDefaultAlignment);
}
void cTable::SetDefaultAlignment(int alignment)
{
    PutInt(handle, kxPropTextStyleDefaultAlignment, alignment);
}
bool cTable::IsUpsideDown() const
{
    return PropBool(handle, kxPropTextStyleUpsideDown);
}
void cTable::SetUpsideDown(bool on)
{
    PutBool(handle, kxPropTextStyleUpsideDown, on);
}
bool cTable::IsBackward() const
{
    return PropBool(handle, kxPropTextStyleBackward);
}
void cTable::SetBackward(bool on)
{
    PutBool(handle, kxPropTextStyleBackward, on);
}
double cTable::GetLineSpacing() const
{
    return PropFloat(handle, kxPropTextStyleLineSpacing);
}
void cTable::SetLineSpacing(double spacing)
{
    PutFloat(handle, kxPropTextStyleLineSpacing, spacing);
}
double cTable::GetCharSpacing() const
{
    return PropFloat(handle, kxPropTextStyleCharSpacing);
}
void cTable::SetCharSpacing(double spacing)
{
    PutFloat(handle, kxPropTextStyleCharSpacing, spacing);
}
