#include "tools/WaveCommand.h"

#include "foundation/KrError.h"
#include "sound/KrWaveFileReader.h"

#include <iostream>

int runWaveCommand(const ToolArguments& arguments)
{
    if (arguments.size() != 2 || arguments[0] != "info") {
        std::cerr << "usage: rackmoor-tool wave info FILE\n";
        return toolRefused;
    }
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName(arguments[1]);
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
