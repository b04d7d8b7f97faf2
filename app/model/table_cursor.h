#pragma once
// A cursor over one engine table of a drawing (layers, linetypes, text styles, blocks, views,
// images): it stands on one record, walks, finds by name, makes a record current, and reads and
// writes the record's properties, one engine call each.
#include "engine/api/Kadrix.h"

#include <string>

// Layer origin codes (the source kind a layer keeps in its first user integer): where its table came from.
inline constexpr int kSourceMifMid = 1002;
inline constexpr int kSourceShapefile = 1003;
inline constexpr int kSourceTableWindow = 1004;
inline constexpr int kSourceOwnTable = 1005;

class cTable {
public:
    // Table kinds of the engine.
    enum Kind { kLayer = 1, kLinetype = 2, kTextStyle = 3, kBlock = 5, kImage = 6, kView = 7 };

    cTable() = default;
    cTable(int type, int property, KxHandle record = nullptr)
        : handle(record),
          objectType(type),
          currentProperty(property)
    {
    }

    void InitLayers();
    void InitLinetypes();
    void InitTextStyles();
    void InitBlocks();
    void InitViews();
    // Cursors standing on a given record.
    static cTable AttachLayer(KxHandle layer);
    static cTable AttachBlock(KxHandle block);
    static cTable AttachTextStyle(KxHandle style);
    static cTable AttachView(KxHandle view);

    // Each answers the record it now stands on (null past the end or when absent).
    KxHandle First(KxHandle drawing);
    KxHandle Next(KxHandle drawing);
    // An empty name is looked up as one blank; the engine compares without case.
    KxHandle FindByName(KxHandle drawing, const std::u16string& name);
    // The record becomes the drawing's current layer, linetype or text style.
    void MakeCurrent();
    KxHandle SelectByName(KxHandle drawing, const std::u16string& name);
    // Erases the layer's entities in the block (every block for a null one); 0 without a record.
    int ClearLayer(KxHandle block);

    KxHandle GetHandle() const { return handle; }
    void SetHandle(KxHandle record) { handle = record; }
    int GetObjectType() const { return objectType; }

    std::u16string GetName() const;
    // An empty name becomes "<erreur Nom>".
    void SetName(const std::u16string& name);
    std::u16string GetComment() const;
    void SetComment(const std::u16string& comment);
    KxHandle GetDrawing() const;
    KxHandle GetOwner() const { return GetDrawing(); }
    std::u16string GetXDataText() const;
    void SetXDataText(const std::u16string& text);
    std::u16string GetXDataValue(const std::u16string& key) const;
    std::u16string SetXDataValue(const std::u16string& key, const std::u16string& value);

    // Layer values of the program.
    int GetSourceKind() const;
    void SetSourceKind(int kind);
    int GetGroupKey() const;
    void SetProp1017(int groupKey);
    // The low 32 bits of the record's id.
    int GetRecordId() const;
    int GetSavedVisibility() const;
    void SetSavedVisibility(int visibility);
    void SetRememberedColor(int rgb);
    int GetSigWindow() const;
    void SetSigWindow(int window);
    std::u16string GetColorText() const;
    // An empty colour text is sent as one blank.
    void SetColorText(const std::u16string& colour);
    int GetColor() const;
    int GetColorValue() const;
    void SetColorValue(int rgb);
    void SetBorderColorText(const std::u16string& colour);
    bool IsLocked() const;
    void SetLocked(bool on);
    bool IsVisible() const;
    void SetVisible(bool on);
    bool IsPrintable() const;
    void SetPrintable(bool on);
    void SetLinetype(KxHandle linetype);
    std::u16string GetLinetypeName() const;

    // Block values.
    bool IsModelSpace() const;
    bool IsPaperSpace() const;
    bool HasAttDefs() const;
    int GetEntityCount() const;

    // Text-style values.
    std::u16string GetFontFile() const;
    double GetTextHeight() const;
    void SetTextHeight(double height);
    double GetWidthFactor() const;
    void SetWidthFactor(double factor);
    double GetObliqueAngle() const;
    void SetObliqueAngle(double angle);
    // What a new text of the style starts with.
    double GetDefaultAngle() const;
    void SetDefaultAngle(double angle);
    int GetDefaultAlignment() const;
    void SetDefaultAlignment(int alignment);
    bool IsUpsideDown() const;
    void SetUpsideDown(bool on);
    bool IsBackward() const;
    void SetBackward(bool on);
    // Multi-line texts of the style.
    double GetLineSpacing() const;
    void SetLineSpacing(double spacing);
    double GetCharSpacing() const;
    void SetCharSpacing(double spacing);

protected:
    KxHandle handle = nullptr;
    int objectType = 0;
    // The drawing property naming the table's current record; 0 for tables without one.
    int currentProperty = 0;
};
