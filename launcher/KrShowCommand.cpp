#include "launcher/KrShowCommand.h"

platform::WindowState KrShowCommand::windowState(int showCommand)
{
    switch (showCommand) {
    case 2:
    case 6:
    case 7:
    case 11:
        return platform::WindowState::minimised;
    case 3:
        return platform::WindowState::maximised;
    default:
        return platform::WindowState::normal;
    }
}
