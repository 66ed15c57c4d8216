/*
 * Carries a mouse drag from press to release and supplies the tool's cursor picture. A press
 * clears the modified flag, then asks whether the drag is wanted and saves the initial state;
 * moves go to a hook; the release runs the stop hook and saves the final state only if the flag
 * was set by then. Cursor problems do not reach the caller: they are reported once and answered
 * with null.
 */
#include "interaction/KrInteractiveTool.h"

#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrUnhandledError.h"
#include "foundation/KrVu3d.h"
#include "foundation/KrWarning.h"
#include "interaction/KrCursorFileReader.h"
#include "interaction/KrMouseManager.h"

#include <set>

namespace {

/// Tells the user once of each problem with a cursor file (the message names the file).
void warnOnce(const KrError& error)
{
    // Kept until the program ends and keyed by the whole message, so the same problem with another
    // file is still reported.
    static std::set<std::string> warned;
    if (warned.insert(error.what()).second)
        KrUnhandledError::report(KrWarning("cursor cannot be shown; the standard arrow is shown instead", error.what()));
}

} // namespace

std::string KrInteractiveTool::cursorFilePath()
{
    // Stays null when the lookup throws, so a failed lookup and a missing folder end in the same
    // error below.
    std::shared_ptr<KrDirectory> folder;
    try {
        folder = KrVu3d::krResourcesDirectory();
    } catch (const KrError&) {
    }
    if (!folder)
        throw KrError("no such cursor file",
                      std::string(cursorFileName) + ": there is no resource folder " + KrVu3d::krResourcesPath());
    const auto file = folder->findFile(cursorFileName);
    if (!file)
        throw KrError("no such cursor file", std::string(cursorFileName) + " below " + folder->fullyQualifiedName());
    return file->fullyQualifiedName();
}

std::shared_ptr<const platform::CursorImage> KrInteractiveTool::cursor()
{
    try {
        const auto packed = KrVu3d::packedFile(KrVu3d::krResourcesFolder, cursorFileName);
        // The packed copy wins; the resource folder is searched only when there is none.
        return std::make_shared<const platform::CursorImage>(
            packed ? KrCursorFileReader::fromBytes(*packed, cursorFileName)
                   : KrCursorFileReader::readFile(cursorFilePath()));
    } catch (const KrError& error) {
        warnOnce(error);
        return nullptr;
    }
}

void KrInteractiveTool::onActivated()
{
    mouseMgr()->addObserver(self<KrInteractiveTool>());
}

void KrInteractiveTool::onDeactivated()
{
    mouseMgr()->removeObserver(*this);
    KrTool::onDeactivated();
}

bool KrInteractiveTool::leftButtonPressedOn(const std::shared_ptr<SgComponentSelectionSet>& set,
                                            const platform::MouseEvent& event)
{
    // Cleared even if the press is then refused, so no flag from an earlier drag survives.
    reset();
    if (!canAcceptMouseInput(set, event))
        return false;
    mouseManipulateStart(set, event);
    return true;
}

void KrInteractiveTool::leftButtonPressedMoved(const platform::MouseEvent& event)
{
    mouseManipulate(event);
}

bool KrInteractiveTool::leftButtonReleasedOver(const std::shared_ptr<SgComponentSelectionSet>& set,
                                               const platform::MouseEvent& event)
{
    // Runs before the flag is read, so a subclass can still set it in this hook.
    mouseManipulateStop(set, event);
    if (modified())
        saveFinalState();
    return modified();
}

bool KrInteractiveTool::canAcceptMouseInput(const std::shared_ptr<SgComponentSelectionSet>&,
                                            const platform::MouseEvent&)
{
    return true;
}

void KrInteractiveTool::mouseManipulateStart(const std::shared_ptr<SgComponentSelectionSet>&,
                                             const platform::MouseEvent&)
{
    // An override must call this or save the initial state itself, because the release saves the
    // final one.
    saveInitialState();
}

void KrInteractiveTool::mouseManipulate(const platform::MouseEvent&) {}

void KrInteractiveTool::mouseManipulateStop(const std::shared_ptr<SgComponentSelectionSet>&,
                                            const platform::MouseEvent&)
{
}
