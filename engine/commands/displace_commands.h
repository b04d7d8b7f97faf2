#pragma once
// MOVE and COPY displace the selection of the shown block by a vector given as two points, as the
// base point alone (Enter at the second point) or in the coordinate dialog; MOVE may move copies,
// COPY may place many sets of copies. PASTE brings the clipboard's entities in under the cursor and
// places them with a click.
#include "commands/point_input_command.h"

namespace kx {

// What MOVE and COPY share: the picking opening, typed points and Enter, the displaced preview.
class KxCmdDisplace : public KxCmdPointInput {
public:
    enum Step : int { kBasePoint = 1, kSecondPoint = 2 };
    // The command-line prompts of the base and second point, and their cursor prompts.
    struct Prompts {
        const char16_t* base;
        const char16_t* second;
        const char16_t* cursorBase;
        const char16_t* cursorSecond;
    };

    KxCmdDisplace(std::u16string_view name, int commandId, KxWindow& window, const Prompts& prompts);

    bool Start(int param) override;
    void Finish() override { FinishRedraw(); }
    // Empty: the base point taken as the vector; else a point handled as a click.
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    // Ends the picking, else opens the command's menu.
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;

protected:
    // The second point (steps 2 and up): one within two pixels of the base point is asked for
    // again, any other displaces the selection once.
    virtual void OnSecondPoint(const CGePoint& point);
    // The selection displaced once by the vector, and the run ends (Enter, the displacement entry).
    virtual void DisplaceBy(const CGePoint& vector) = 0;
    virtual void ShowMenu() = 0;
    // Tracks the command's menu with the input tail added: the displacement entry (offsetId) and the
    // input entry are carried out here; any other id is answered, 0 when the menu handled it.
    int TrackDisplaceMenu(platform::Menu* menu, int offsetId, int inputId);

private:
    Prompts prompts_;
};

class KxCmd_MOVE : public KxCmdDisplace {
public:
    static constexpr int kId = 308;
    KxCmd_MOVE(std::u16string_view name, KxWindow& window)
        : KxCmdDisplace(name, kId, window, {u"MOVE_PT0", u"MOVE_PT1", u"MOVE_CUR_PT0", u"MOVE_CUR_PT1"})
    {
    }

    bool withCopy = false; // copies move and the sources stay; kept between runs

protected:
    void DisplaceBy(const CGePoint& vector) override;
    void ShowMenu() override;
};

class KxCmd_COPY : public KxCmdDisplace {
public:
    static constexpr int kId = 306;
    // With multiple copies, every further point after the first copy.
    static constexpr int kNextCopy = 3;
    KxCmd_COPY(std::u16string_view name, KxWindow& window)
        : KxCmdDisplace(name, kId, window, {u"COPY_PT0", u"COPY_PT1", u"COPY_CUR_PT0", u"COPY_CUR_PT1"})
    {
    }

    bool multiple = true; // each second point places one more set; kept between runs

protected:
    // Without multiple, the base's; with it, each point places a set.
    void OnSecondPoint(const CGePoint& point) override;
    // One set of copies.
    void DisplaceBy(const CGePoint& vector) override;
    void ShowMenu() override;

private:
    // Copies of the selection by the vector, the selection kept for the next set.
    void PlaceCopies(const CGePoint& vector);
};

class KxCmd_PASTE : public KxCmdPointInput {
public:
    static constexpr int kId = 303;
    // The pasted entities follow the cursor until a click places them.
    static constexpr int kPlacingStep = 1;
    KxCmd_PASTE(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

    // Does not run without usable clipboard data (the window has said why).
    bool Start(int param) override;
    // GRIPS as it was.
    void Finish() override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;

private:
    // The pasted selection moved by the vector with UNSELAFTER held off.
    void MovePasted(const CGePoint& vector);

    bool savedGrips_ = false;
};

} // namespace kx
