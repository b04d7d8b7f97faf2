#pragma once
// MOVE and COPY displace the selection of the shown block by a vector given as two points, as the
// base point alone (Enter at the second point) or in the coordinate dialog; MOVE may move copies,
// COPY may place many sets of copies. PASTE brings the clipboard's entities in under the cursor and
// places them with a click.
#include "commands/command.h"

namespace kx {

// What MOVE and COPY share: the picking opening, typed points and Enter, the displaced preview.
class KxCmdDisplace : public KxCommand {
public:
    KxCmdDisplace(std::u16string_view name, int id, KxWindow& window);

    bool Start(int param) override;
    void Finish() override { FinishRedraw(); }
    // Empty: the base point taken as the vector; else a point handled as a click.
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    // Ends the picking, else opens the command's menu.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;

protected:
    // The second point (steps 2 and up), one within two pixels of the base point included.
    virtual void OnSecondPoint(const CGePoint& point) = 0;
    virtual void OnEnter() = 0;
    virtual void ShowMenu() = 0;
    // The command-line prompt of the base point; the cursor prompts of the two points.
    virtual const char16_t* BasePrompt() const = 0;
    virtual const char16_t* CursorPrompt(bool second) const = 0;
    // The "Specify Displacement..." entry: a confirmed vector other than zero, or false.
    bool AskDisplacement(CGePoint& vector);
};

class KxCmd_MOVE : public KxCmdDisplace {
public:
    static constexpr int kId = 308;
    KxCmd_MOVE(std::u16string_view name, KxWindow& window) : KxCmdDisplace(name, kId, window) {}

    bool withCopy = false; // copies move and the sources stay; kept between runs

protected:
    void OnSecondPoint(const CGePoint& point) override;
    void OnEnter() override;
    void ShowMenu() override;
    const char16_t* BasePrompt() const override { return u"MOVE_PT0"; }
    const char16_t* CursorPrompt(bool second) const override { return second ? u"MOVE_CUR_PT1" : u"MOVE_CUR_PT0"; }

private:
    void MoveBy(const CGePoint& vector);
};

class KxCmd_COPY : public KxCmdDisplace {
public:
    static constexpr int kId = 306;
    KxCmd_COPY(std::u16string_view name, KxWindow& window) : KxCmdDisplace(name, kId, window) {}

    bool multiple = true; // each second point places one more set; kept between runs

protected:
    void OnSecondPoint(const CGePoint& point) override;
    void OnEnter() override;
    void ShowMenu() override;
    const char16_t* BasePrompt() const override { return u"COPY_PT0"; }
    const char16_t* CursorPrompt(bool second) const override { return second ? u"COPY_CUR_PT1" : u"COPY_CUR_PT0"; }

private:
    // Copies of the selection by the vector, the selection kept for the next set.
    void PlaceCopies(const CGePoint& vector);
};

class KxCmd_PASTE : public KxCommand {
public:
    static constexpr int kId = 303;
    KxCmd_PASTE(std::u16string_view name, KxWindow& window);

    // Does not run without usable clipboard data (the window has said why).
    bool Start(int param) override;
    // GRIPS as it was.
    void Finish() override;
    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;

private:
    // The pasted selection moved by the vector with UNSELAFTER held off.
    void MovePasted(const CGePoint& vector);

    bool savedGrips_ = false;
};

} // namespace kx
