#include "platform/gui/Prompt.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>

namespace platform {

namespace {
std::optional<bool>& unattendedAnswer()
{
    static std::optional<bool> answer;
    return answer;
}
}

bool Prompt::warningOkToContinue(const std::string& text)
{
    if (unattendedAnswer())
        return *unattendedAnswer();
    const auto choice = QMessageBox::warning(QApplication::activeWindow(), "Warning", QString::fromStdString(text),
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    return choice == QMessageBox::Ok;
}

void Prompt::error(const std::string& text)
{
    if (unattendedAnswer())
        return;
    QMessageBox::critical(QApplication::activeWindow(), "Error", QString::fromStdString(text));
}

void Prompt::answerUnattended(bool continueAfterWarning)
{
    unattendedAnswer() = continueAfterWarning;
}

void Prompt::answerByUser()
{
    unattendedAnswer().reset();
}

} // namespace platform
