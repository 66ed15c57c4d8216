/*
 * Prints the format fields and the sample byte count of one wave file as labelled lines on
 * standard output.
 */
#include "tools/WaveCommand.h"

#include "foundation/KrError.h"
#include "sound/KrWaveFileReader.h"

#include <iostream>

int runWaveCommand(ToolCommandLine& commandLine)
{
    std::string file;
    // A status here means the command line has already settled the run, so it is returned before a
    // reader is made.
    if (const auto status = commandLine.parseActionOnFile("info", file, "the wave file"))
        return *status;
    auto reader = krNew<KrWaveFileReader>();
    reader->fileName(file);
    // Printing waits until the read has succeeded, so a refused file leaves nothing on standard
    // output.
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
