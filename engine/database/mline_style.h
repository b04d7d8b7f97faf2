#pragma once
// A multiline style: the parallel lines a multiline is drawn with (up to 16, each an offset from the
// multiline's path, a colour and a linetype, kept sorted by offset, largest first), its end caps and
// its joints.
#include "database/table_record.h"
#include "foundation/color_value.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kx {

class KxDbLinetype;

// Multiline style flag bits beside the common ones.
constexpr uint32_t kMlineJoints = 0x2;
constexpr uint32_t kMlineStartLine = 0x10;
constexpr uint32_t kMlineStartArc = 0x40;
constexpr uint32_t kMlineEndLine = 0x100;
constexpr uint32_t kMlineEndArc = 0x400;

struct KxMlineElement {
    double offset = 0;
    uint32_t color = 0;
    KxDbLinetype* linetype = nullptr;
};

class KxDbMlineStyle : public KxDbTableRecord {
public:
    static constexpr int kMaxLines = 16;
    // Element accessors take an index below the count for that element, or this or more for the
    // current element; anything else addresses nothing.
    static constexpr uint32_t kCurrentIndex = 100;

    explicit KxDbMlineStyle(KxDbDrawing* drawing);
    ~KxDbMlineStyle() override;

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return (Flags() & kRecordStandardMline) != 0; }

    // Kept, saved and copied; nothing in the engine reads them.
    uint32_t fillColor = kColorByLayer;
    double startAngle = 0;
    double endAngle = 0;

    int LineCount() const { return int(count_); }
    uint32_t CurrentIndex() const { return current_; }
    // Below the count it addresses that element (true); otherwise it becomes 0 (false).
    bool SetCurrentIndex(uint32_t index);
    double MinOffset() const { return minOffset_; }
    double MaxOffset() const { return maxOffset_; }

    // The caps and joints; they do not mark the drawing modified.
    void SetJoints(bool on) { SetFlagBits(kMlineJoints, on); }
    void SetStartLine(bool on) { SetFlagBits(kMlineStartLine, on); }
    void SetStartArc(bool on) { SetFlagBits(kMlineStartArc, on); }
    void SetEndLine(bool on) { SetFlagBits(kMlineEndLine, on); }
    void SetEndArc(bool on) { SetFlagBits(kMlineEndArc, on); }

    // The element operations do not mark the drawing modified and do not sort, unless they say so.
    void ClearLines();
    // Appends a line (by layer and "Continuous" when not given); false when 16 are in use.
    bool AddLine(double offset, KxDbLinetype* linetype, std::optional<uint32_t> color);
    // Appends a line at offset 0 like the last one; false without a line or with 16.
    bool AddLineAtZero();
    // Deletes an element while more than 2 remain; an index of kCurrentIndex or more instead resets
    // the style to its two default lines (sorted).
    bool DeleteLine(uint32_t index);
    bool SetLineColor(uint32_t index, uint32_t color);
    // A colour text for the current element; one that does not parse gives palette index 7.
    bool SetCurrentLineColorText(std::u16string_view text);
    bool SetLineLinetype(uint32_t index, KxDbLinetype* linetype);
    bool SetLineOffset(uint32_t index, double offset);
    // By block for an index that addresses nothing.
    uint32_t GetLineColor(uint32_t index) const;
    KxDbLinetype* GetLineLinetype(uint32_t index) const;
    // 0 for an index that addresses nothing.
    double GetLineOffset(uint32_t index) const;

    // The multiline-style properties through the engine's value cells (mline_style_properties.cpp).
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbMlineStyle>> PropTable();

    // Sorts the lines by offset, largest first, and updates the smallest and largest offsets.
    void SortLines();
    // The default lines at -1 and +1, by layer, "Continuous"; sorted.
    void AddDefaultLines();

    // The settings and lines of a style of any drawing; the linetypes become this drawing's
    // same-named ones, copied here when missing. Name, identifier and description stay.
    void CopyFrom(const KxDbMlineStyle& source);

    // The multiline-style dialog keeps a snapshot (true) to put back a cancelled edit with
    // RestoreSnapshot, and drops it (false) when the edit is confirmed.
    void SaveSnapshot(bool keep);
    void RestoreSnapshot();

private:
    struct Snapshot;

    std::optional<uint32_t> Resolve(uint32_t index) const;
    void SetFlagBits(uint32_t bits, bool on);
    KxDbLinetype* Continuous() const;

    std::array<KxMlineElement, kMaxLines> lines_{};
    uint32_t count_ = 0;
    uint32_t current_ = 0;
    double minOffset_ = 0;
    double maxOffset_ = 0;
    std::unique_ptr<Snapshot> snapshot_;
};

} // namespace kx
