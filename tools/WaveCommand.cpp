#include "tools/WaveCommand.h"

#include "foundation/KrError.h"
#include "sound/KrWaveFileReader.h"

#include <iostream>

int runWaveCommand(ToolCommandLine& commandLine)
{
    std::string action, file;
    commandLine.action(action, "info");
    commandLine.parser().positional("FILE", file, "the wave file");
    if (const auto status = commandLine.parse())
        return *status;
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName(file);
    try {
        reader->readFile();
    } catch (const KrError& error) {
        std::cerr << "rackmoor-tool wave: " << error.what() << "\n";
        return toolRefused;
    }
    const KrWAVEFORMATEX& format = reader->waveFormatExStruct();
    std::cout << "format tag: " << format.wFormatTag() << (format.wFormatTag() == KrWAVEFORMATEX::pcm ? " (PCM)" : "")
              << "\nchannels: " << format.nChannels() << "\nsamples per second: " << format.nSamplesPerSec()
              << "\nbits per sample: " << format.wBitsPerSample() << "\nblock align: " << format.nBlockAlign()
              << "\nsample bytes: " << reader->sampleArray().size() << "\n";
    return toolSucceeded;
}
