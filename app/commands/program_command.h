#pragma once
// The program's own interactive commands: each runs inside the engine as a host-driven command whose
// steps (start, finish, mouse, preview, typed text) reach the program as command events.
#include "engine/api/Kadrix.h"

#include <memory>
#include <optional>
#include <string>

class cLPaint;
class cSelect;
class ccCmd;

// What a command needs of the view it runs in; the shell answers for its current view.
class CommandView {
public:
    virtual ~CommandView() = default;
    virtual KxHandle Window() const = 0;
    virtual KxHandle Drawing() const = 0;
    virtual KxHandle FirstBlock() const = 0;
    virtual void Redraw() = 0;
    // The keyboard goes back to the view's window.
    virtual void Focus() = 0;
    // The view shows the whole drawing.
    virtual void ZoomAll() = 0;
    // The whole view for a null handle, else the layer's or the entity's part of it.
    virtual void Regen(KxHandle layerOrEntity) = 0;
    // Lets the program's listeners hear of an entity a command added itself.
    virtual void AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity) = 0;
    // The value with that many decimals in the user's number format.
    virtual std::u16string DecimalText(double value, int decimals) const = 0;
    // Asks for a number until one is given: 1 confirmed (value set), 2 cancelled.
    virtual int AskNumber(const std::u16string& title, const std::u16string& content, int decimals, double& value,
                          double defaultValue) = 0;
    virtual void ShowMessage(const std::u16string& text) = 0;
    // Asks for an abscissa and an ordinate together: 1 confirmed (both set).
    virtual int AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                                    double& ordinate) = 0;
    // Panel i of the workspace's status bar := text.
    virtual void SetStatusText(int panel, const std::u16string& text) = 0;
    // The highlights painted over the view's window after the engine has drawn it; none without a
    // view.
    virtual cLPaint* Highlights() = 0;
};

// Called when the line command has made its polyline: (id, command, polyline, closed).
using LineDoneCallback = void (*)(int id, ccCmd* command, KxHandle polyline, int closed);

class ccCmd {
public:
    ccCmd(int commandId, std::u16string commandName, bool selectsFirst);
    virtual ~ccCmd();
    ccCmd(const ccCmd&) = delete;
    ccCmd& operator=(const ccCmd&) = delete;

    // The answer is never read: a program command does not refuse to start.
    virtual int Start(int param) = 0;
    virtual void Finish() = 0;
    virtual void MouseDown(int button, int keys, int px, int py, double x, double y) = 0;
    // Most commands act on the press alone.
    virtual void MouseUp(int /*button*/, int /*keys*/, int /*px*/, int /*py*/, double /*x*/, double /*y*/) {}
    virtual void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) = 0;
    virtual void String(const std::u16string& text) = 0;

    // Makes the engine's host-driven command for this object; false (and still unregistered) when
    // the engine refuses.
    bool Register(KxHandle window);
    bool HasHandle(KxHandle h) const { return handle && handle == h; }

    const int id;
    int kind = 0;
    KxHandle handle = nullptr;
    const bool selectFirst;
    const std::u16string name;
    int penWidth = 3;
    int mode = 0;
    int colour = 255;
    // Caller parameters, kept from one run to the next until a caller changes them.
    std::u16string text;
    KxHandle prototype = nullptr;
    KxHandle block = nullptr;
    LineDoneCallback callback = nullptr;
    std::unique_ptr<cSelect> selection;
    std::unique_ptr<cLPaint> paint;
    // The view the command works in; set by the command list.
    CommandView* view = nullptr;

protected:
    static constexpr int kRightButton = 2;
    // Snaps the run's points to end points and nearest points and gives the view's window the
    // keyboard.
    void SnapToEndsAndFocus();
    // Snaps the run's points with these modes whether or not the user's snapping is on;
    // RestoreUserSnap gives the view back the user's own modes and switch.
    void ForceSnap(int modes);
    void RestoreUserSnap();
    // The view's window and drawing; none without a view.
    KxHandle ViewWindow() const;
    KxHandle ViewDrawing() const;
    void RedrawView();
    void Prompt(const std::u16string& prompt);

private:
    struct UserSnap {
        int modes = 0;
        bool on = false;
    };
    std::optional<UserSnap> userSnap_;
};
