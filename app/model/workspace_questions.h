#pragma once
// The parts of the program below the workspace put their questions to the user through
// WorkspaceQuestions, which the workspace answers with its dialogs while it lives.
#include <string>

class WorkspaceQuestions {
public:
    // Asks for a number; answers the dialog's last result (1 confirmed, 2 cancelled).
    virtual int CheckNumericInput(const std::u16string& title, const std::u16string& content, int decimals,
                                  double& value, double defaultValue) = 0;
    // Asks for an abscissa and an ordinate together until both are numbers: 1 confirmed (both set),
    // 2 cancelled (neither changed).
    virtual int AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                                    double& ordinate) = 0;

protected:
    ~WorkspaceQuestions() = default;
};
