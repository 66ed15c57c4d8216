#include "platform/qt/GameWindow.h"

#include "platform/qt/GlWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

namespace platform {

/// The Qt main window behind a GameWindow.
class GameWindowCore final : public QMainWindow {
public:
    GameWindowCore(GameWindowListener& listener, const std::string& caption, const std::vector<Menu>& menus, GlWindow& view)
        : listener_(listener)
    {
        setWindowTitle(QString::fromStdString(caption));
        for (const auto& menu : menus) {
            QMenu* bar = menuBar()->addMenu(QString::fromStdString(menu.title));
            for (const auto& item : menu.items) {
                QAction* action = bar->addAction(QString::fromStdString(item.text));
                connect(action, &QAction::triggered, this, [chosen = item.chosen] { chosen(); });
            }
        }
        centre_ = QWidget::createWindowContainer(&view.qWindow(), this);
        centre_->setFocusPolicy(Qt::StrongFocus);
        centre_->setMinimumSize(1, 1);
        setCentralWidget(centre_);
    }

    void place(int x, int y, int viewWidth, int viewHeight)
    {
        move(x, y);
        resize(viewWidth, viewHeight + menuBar()->sizeHint().height());
    }

    bool choose(const std::string& menuTitle, const std::string& itemText)
    {
        for (QAction* menuAction : menuBar()->actions()) {
            if (menuAction->text().toStdString() != menuTitle || !menuAction->menu())
                continue;
            for (QAction* action : menuAction->menu()->actions()) {
                if (action->text().toStdString() == itemText) {
                    action->trigger();
                    return true;
                }
            }
        }
        return false;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMainWindow::showEvent(event);
        if (!opened_) {
            opened_ = true;
            listener_.windowOpened();
        }
    }

    void changeEvent(QEvent* event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange)
            return;
        const auto previous = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (previous.testFlag(Qt::WindowMinimized) && !windowState().testFlag(Qt::WindowMinimized))
            listener_.windowRestored();
    }

    void closeEvent(QCloseEvent* event) override
    {
        QMainWindow::closeEvent(event);
        if (event->isAccepted() && !closed_) {
            closed_ = true;
            listener_.windowClosed();
        }
    }

private:
    GameWindowListener& listener_;
    QWidget* centre_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
};

GameWindow::GameWindow(GameWindowListener& listener, const std::string& caption, const std::vector<Menu>& menus, GlWindow& view)
    : core_(std::make_unique<GameWindowCore>(listener, caption, menus, view))
{
}

GameWindow::~GameWindow() = default;

void GameWindow::place(int x, int y, int viewWidth, int viewHeight)
{
    core_->place(x, y, viewWidth, viewHeight);
}

void GameWindow::show()
{
    core_->show();
}

void GameWindow::close()
{
    core_->close();
}

bool GameWindow::isVisible() const
{
    return core_->isVisible();
}

void GameWindow::minimise()
{
    core_->setWindowState(core_->windowState() | Qt::WindowMinimized);
}

void GameWindow::restore()
{
    core_->setWindowState(core_->windowState() & ~Qt::WindowMinimized);
}

bool GameWindow::choose(const std::string& menuTitle, const std::string& itemText)
{
    return core_->choose(menuTitle, itemText);
}

} // namespace platform
