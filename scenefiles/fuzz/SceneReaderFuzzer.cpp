// Fuzz target for the scene reader: any input is either refused with a
// KrError or read into nodes that the writer writes, and what it writes
// reads back and writes again to the same text.
//
// The reader finds its geometry files and bitmaps in a data folder made for
// the run (box.geo, triangle.geo, wood.bmp, cloth.bmp); textures are resolved
// without a rendering context, as rackmoor-tool resolves them.

#include "foundation/KrError.h"
#include "scenefiles/SgSceneReader.h"
#include "scenefiles/SgSceneWriter.h"
#include "testing/SceneTesting.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const scene_testing::DataFolder folder;
    const SgSceneReader reader(SgProxyResolution::withoutRenderingContext());
    SgAbstractNode::Nodes nodes;
    try {
        nodes = reader.fromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.stb");
    } catch (const KrError&) {
        return 0;
    }
    try {
        const std::string written = SgSceneWriter::textFor(nodes);
        if (SgSceneWriter::textFor(reader.fromText(written, "rewritten.stb")) != written) {
            std::cerr << "written again differently:\n" << written << '\n';
            std::abort();
        }
    } catch (const KrError& error) {
        // What the reader accepts, the writer writes and the reader reads again.
        std::cerr << error.what() << '\n';
        std::abort();
    }
    return 0;
}
