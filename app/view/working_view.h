#pragma once
// The view the user works in: the workspace owns this one way to it, says when its view comes and
// goes, and hands it to every part that works in the current view, whichever it is when they act.
// The commands and most parts need no more than a CommandView; those that need the view itself
// (its converter, bars and panels, its file state) ask View() of the same object.
#include "app/commands/program_command.h"
#include "app/model/program_context.h"
#include "app/view/open_drawings.h"

class WorkingView : public CommandView, public ViewInUse {
public:
    explicit WorkingView(ProgramContext& program) : program_(program) {}
    WorkingView(const WorkingView&) = delete;
    WorkingView& operator=(const WorkingView&) = delete;

    // The view in use; none before the workspace made its view and after it went.
    ccOrv* View() const override { return view_; }
    // The workspace's view came (or went: none).
    void Set(ccOrv* view) { view_ = view; }

    KxHandle Window() const override;
    KxHandle Drawing() const override;
    KxHandle FirstBlock() const override;
    void Redraw() override;
    void Focus() override;
    void ZoomAll() override;
    void Regen(KxHandle layerOrEntity) override;
    void AnnounceEntity(KxHandle drawing, KxHandle block, KxHandle entity) override;
    std::u16string DecimalText(double value, int decimals) const override;
    int AskNumber(const std::u16string& title, const std::u16string& content, int decimals, double& value,
                  double defaultValue) override;
    void ShowMessage(const std::u16string& text) override;
    int AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                            double& ordinate) override;
    void SetStatusText(int panel, const std::u16string& text) override;
    cLPaint* Highlights() override;

private:
    ProgramContext& program_;
    ccOrv* view_ = nullptr;
};
