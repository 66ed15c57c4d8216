/*
 * Tests the layer check on small trees written to temporary folders, then on the project's own
 * sources. Each small tree carries its own docs/architecture.md, which is read back through
 * readLayeringRules and passed to checkLayering, so table parsing and include checking are
 * exercised together. Violations are compared as printed lines, which pins the file, the line
 * number and the wording at once. The last test runs the same two calls on the real source root
 * and fails once per violation.
 */
#include "testing/TemporaryFolder.h"
#include "testing/layering/LayeringCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Comparing strings spares LayeringViolation an equality operator and makes a failed expectation
// readable.
std::vector<std::string> printed(const std::vector<LayeringViolation>& violations)
{
    std::vector<std::string> lines;
    for (const auto& violation : violations)
        lines.push_back(violation.printString());
    return lines;
}

/// A tree of three layers, with its own architecture document.
class SmallTree : public ::testing::Test {
protected:
    SmallTree()
    {
        // The table mixes the row kinds the reader tells apart: three layers, a file, a nested
        // folder, and a row under another heading that must be left out. The heading row and the
        // dashes must be skipped too.
        tree.write("docs/architecture.md", "# Design\n\n"
                                           "## Layers\n\n"
                                           "| folder | outside headers | holds |\n"
                                           "|---|---|---|\n"
                                           "| `low/` | | the base |\n"
                                           "| `mid/` | GL | drawing |\n"
                                           "| `top/` | | the program |\n"
                                           "| `top/main.cpp` | Qt | its entry |\n"
                                           "| `low/win/` | Windows, DirectSound | the base on Windows |\n\n"
                                           "## Other\n\n"
                                           "| `ignored/` | Qt | not a layer |\n");
    }

    std::vector<std::string> check() const
    {
        // The temporary rules live until the end of the full expression, so the checker's
        // reference to them stays valid during the call.
        return printed(checkLayering(tree.path(), readLayeringRules(tree.path() / "docs/architecture.md")));
    }

    TemporaryFolder tree;
};

TEST_F(SmallTree, ReadsTheLayersInOrderWithTheirOutsideHeaders)
{
    const auto rules = readLayeringRules(tree.path() / "docs/architecture.md");
    // top/main.cpp and low/win/ have rows as well, yet must not appear as layers.
    EXPECT_EQ(rules.layers, (std::vector<std::string>{"low", "mid", "top"}));
    EXPECT_EQ(rules.outsideHeaders.at("mid"), (std::set<std::string>{"GL"}));
    EXPECT_EQ(rules.outsideHeaders.at("top/main.cpp"), (std::set<std::string>{"Qt"}));
    // The cell lists Windows first; the order is lost because the families are kept in a set.
    EXPECT_EQ(rules.outsideHeaders.at("low/win"), (std::set<std::string>{"DirectSound", "Windows"}));
    EXPECT_FALSE(rules.outsideHeaders.contains("ignored")) << "only the table under \"## Layers\" counts";
}

TEST_F(SmallTree, NamesEachIncludeThatBreaksTheRules)
{
    struct Case {
        const char* file;
        const char* source;
        const char* violation;  // "" when the include is allowed
    };
    // Besides plain breaches, the cases cover the edges of the lookup: low/winter must not match
    // the low/win row, low/win/sub inherits from it, and the empty mid/plain row takes away the GL
    // that mid allows. Files in testing/ have no layer, so their quoted includes pass, but without
    // a row they get no outside family.
    const Case cases[] = {
        {"mid/Own.cpp", "#include \"mid/Own.h\"\n#include \"low/Base.h\"\n", ""},
        {"low/Base.cpp", "#include \"low/Base.h\"\n\n#include \"mid/Own.h\"\n",
         "low/Base.cpp:3: \"mid/Own.h\": low/ may not include mid/, a layer above it"},
        {"low/tests/BaseTests.cpp", "#include \"testing/Helper.h\"\n  #  include \"top/App.h\"\n",
         "low/tests/BaseTests.cpp:2: \"top/App.h\": low/ may not include top/, a layer above it"},
        {"mid/Draw.cpp", "#include <GL/gl.h>\n#include <vector>\n", ""},
        {"low/Math.cpp", "#include <GL/glu.h>\n", "low/Math.cpp:1: <GL/glu.h>: GL headers are not for low/"},
        {"top/Window.cpp", "#include <QWidget>\n", "top/Window.cpp:1: <QWidget>: Qt headers are not for top/"},
        {"top/main.cpp", "#include <QApplication>\n#include \"low/Base.h\"\n", ""},
        {"top/Sound.h", "#include <AL/al.h>\n", "top/Sound.h:1: <AL/al.h>: OpenAL headers are not for top/"},
        {"testing/Helper.h", "#include \"top/App.h\"\n", ""},
        {"testing/Loop.h", "#include <QTimer>\n", "testing/Loop.h:1: <QTimer>: Qt headers are not for testing/"},
        {"build/generated/Any.cpp", "#include <QTimer>\n#include \"top/App.h\"\n", ""},
        {"low/Notes.txt", "#include <QTimer>\n", ""},
        {"low/win/Window.cpp", "#include <windows.h>\n#include <dsound.h>\n", ""},
        {"low/win/sub/Sound.cpp", "#include <DSound.h>\n", ""},
        {"low/File.cpp", "#include <Windows.h>\n", "low/File.cpp:1: <Windows.h>: Windows headers are not for low/"},
        {"low/winter/Sound.cpp", "#include <dsound.h>\n",
         "low/winter/Sound.cpp:1: <dsound.h>: DirectSound headers are not for low/"},
        {"mid/Draw.cpp", "#include <wingdi.h>\n", "mid/Draw.cpp:1: <wingdi.h>: Windows headers are not for mid/"},
        {"mid/plain/Face.h", "#include <GL/gl.h>\n", "mid/plain/Face.h:1: <GL/gl.h>: GL headers are not for mid/plain/"},
        {"mid/plain/Face.cpp", "#include \"low/Base.h\"\n#include <vector>\n", ""},
        {"top/main.cpp", "#include <GL/gl.h>\n", "top/main.cpp:1: <GL/gl.h>: GL headers are not for top/main.cpp"},
    };
    for (const auto& [file, source, violation] : cases) {
        SCOPED_TRACE(file);
        // A fresh folder per case keeps an earlier case's file from adding its violations; some
        // cases also reuse a path, such as mid/Draw.cpp.
        TemporaryFolder single;
        // This table has neither heading row nor dashes and just two columns, the fewest the
        // reader accepts.
        single.write("docs/architecture.md", "## Layers\n| `low/` | |\n| `mid/` | GL |\n| `top/` | |\n| `top/main.cpp` | Qt |\n"
                                             "| `low/win/` | Windows, DirectSound |\n| `mid/plain/` | |\n");
        single.write(file, source);
        const auto found =
            printed(checkLayering(single.path(), readLayeringRules(single.path() / "docs/architecture.md")));
        // An empty string starts with its terminating zero, so this is false for the allowed
        // includes.
        if (*violation)
            EXPECT_EQ(found, std::vector<std::string>{violation});
        else
            EXPECT_TRUE(found.empty()) << found.front();
    }
}

TEST_F(SmallTree, ReportsEveryViolationInFileOrder)
{
    // Written in the opposite order to the expected report, so the result depends on sorting by
    // path and not on creation. Within low/A.cpp the violations follow the line numbers.
    tree.write("mid/B.cpp", "#include \"top/App.h\"\n");
    tree.write("low/A.cpp", "#include \"mid/B.h\"\n#include \"top/App.h\"\n");
    EXPECT_EQ(check(), (std::vector<std::string>{
                           "low/A.cpp:1: \"mid/B.h\": low/ may not include mid/, a layer above it",
                           "low/A.cpp:2: \"top/App.h\": low/ may not include top/, a layer above it",
                           "mid/B.cpp:1: \"top/App.h\": mid/ may not include top/, a layer above it",
                       }));
}

TEST(LayeringRules, ADocumentWithoutALayerTableIsRefused)
{
    TemporaryFolder tree;
    // The row is well formed but stands under another heading, so no layer is collected and the
    // reader throws.
    tree.write("docs/architecture.md", "# Design\n\n## Errors\n\n| `low/` | |\n");
    EXPECT_THROW(readLayeringRules(tree.path() / "docs/architecture.md"), std::runtime_error);
    // Here the document cannot be opened, which raises the same exception type before any parsing.
    EXPECT_THROW(readLayeringRules(tree.path() / "docs/missing.md"), std::runtime_error);
}

/// The project's own sources keep to the layer table of docs/architecture.md.
TEST(ProjectLayering, EveryIncludeKeepsToTheLayerTable)
{
    // The macro must expand to something a path can be built from, and that folder must hold
    // docs/architecture.md, or reading the rules throws and the test fails.
    const std::filesystem::path root = RACKMOOR_SOURCE_DIR;
    const auto rules = readLayeringRules(root / "docs/architecture.md");
    // ADD_FAILURE does not stop the test, so one run lists all the violations.
    for (const auto& violation : checkLayering(root, rules))
        ADD_FAILURE() << violation.printString();
}

} // namespace
