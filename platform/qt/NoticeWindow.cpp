/*
 * Shows a plain text notice in a top-level window of its own and calls back when that window loses
 * activation. NoticeWindow forwards to a QWidget whose only content is a label; text and style are
 * fixed at construction. Closing only hides the widget, so the text stays readable and show() can
 * bring it back.
 */
#include "platform/gui/NoticeWindow.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {

/// The Qt window behind a NoticeWindow.
class NoticeWindowCore final : public QWidget {
public:
    NoticeWindowCore(const std::string& text, const NoticeStyle& style, std::function<void()> deactivated)
        : QWidget(nullptr, Qt::Window), deactivated_(std::move(deactivated))
    {
        // The widget is parent to both layout and label and deletes them with itself. Zero margins
        // let the label cover the whole window.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        label_ = new QLabel(QString::fromStdString(text), this);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Keeps Qt from taking text that looks like markup for rich text.
        label_->setTextFormat(Qt::PlainText);
        QFont font(QString::fromStdString(style.fontFamily));
        font.setPixelSize(style.characterHeight);
        font.setBold(true);
        label_->setFont(font);
        // A label does not paint its background by itself; without this the white set below would
        // not show.
        label_->setAutoFillBackground(true);
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, QColor(style.red, style.green, style.blue));
        label_->setPalette(palette);
        layout->addWidget(label_);
    }

    QLabel* label() const { return label_; }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // The event comes for gaining as well as losing activation, so the state is checked. A
        // window that is already hidden does not report, and an empty callback is skipped.
        if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && deactivated_)
            deactivated_();
    }

private:
    QLabel* label_ = nullptr;
    std::function<void()> deactivated_;
};

NoticeWindow::NoticeWindow(const std::string& text, const NoticeStyle& style, std::function<void()> deactivated)
    : core_(std::make_unique<NoticeWindowCore>(text, style, std::move(deactivated)))
{
}

NoticeWindow::~NoticeWindow() = default;

void NoticeWindow::place(int x, int y, int width, int height)
{
    // move() places the corner of the window frame, while resize() sets the area inside the frame.
    core_->move(x, y);
    core_->resize(width, height);
}

void NoticeWindow::show()
{
    core_->show();
    core_->raise();
    // Activation has to be asked for once the window is shown, and the loss of it can only be
    // reported after it was gained.
    core_->activateWindow();
}

void NoticeWindow::close()
{
    core_->close();
}

bool NoticeWindow::isVisible() const
{
    return core_->isVisible();
}

std::string NoticeWindow::text() const
{
    return core_->label()->text().toStdString();
}

} // namespace platform
