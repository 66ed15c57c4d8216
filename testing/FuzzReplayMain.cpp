// Runs a fuzz target's entry point over every file of the folders (or files)
// named on the command line, and over a few built-in inputs, so that the
// normal test run replays the corpus without a fuzzing engine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::string& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    int inputs = 0;
    for (const std::string& builtIn : {std::string(), std::string(1, '\0'), std::string(64, '\xff')}) {
        replay(builtIn);
        ++inputs;
    }
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path root = argv[i];
        if (std::filesystem::is_regular_file(root)) {
            replay(contents(root));
            ++inputs;
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                replay(contents(entry.path()));
                ++inputs;
            }
        }
    }
    std::cout << "replayed " << inputs << " inputs\n";
    return 0;
}
