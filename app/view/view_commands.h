/*
 * Implements CommandView on top of the program context, whose view pointer is read afresh on each
 * call that needs a view. Methods that ask for a number or format one use the context's question
 * service and decimal separator instead.
 */
#pragma once
// The program's commands, and the parts the workspace hands it, work in the program's current view,
// whichever it is when they act.
#include "app/commands/program_command.h"
#include "app/model/program_context.h"

class CurrentViewForCommands : public CommandView {
public:
    // Only a reference is kept, so the context must outlive this object.
    explicit CurrentViewForCommands(ProgramContext& program) : program_(program) {}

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
    // May be null, so each caller tests it before use.
    ccOrv* View() const;

    ProgramContext& program_;
};
