#include "launcher/KrLauncherMessage.h"

#include "platform/process/ErrorBox.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

void KrLauncherMessage::show(const std::string& text)
{
    std::cerr << caption << ": " << text << "\n" << std::flush;
    const char* destination = std::getenv(destinationVariable);
    if (!destination || std::string_view(destination) != "stderr")
        platform::showErrorBox(caption, text);
}
