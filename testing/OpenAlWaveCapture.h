#pragma once

#include "platform/process/Environment.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// Sends OpenAL Soft's output to a wave file instead of a sound card, so that
/// a test can check what would have been heard: the default audio device
/// becomes OpenAL Soft's wave-file writer, mixing in real time to one mono
/// channel of 32-bit float samples at 44100 Hz. It must exist before anything
/// opens an audio device (OpenAL Soft reads its settings once), so make it a
/// static object of the test file. The file is complete once the device has
/// closed. On Windows the sound goes through DirectSound, which reads none of
/// this: nothing is captured there.
class OpenAlWaveCapture {
public:
    static constexpr int samplesPerSecond = 44100;

    OpenAlWaveCapture()
    {
        const auto settings = folder_.write("alsoft.conf", "[general]\nchannels = mono\nsample-type = float32\n"
                                                           "frequency = 44100\n[wave]\nfile = " +
                                                               file().string() + "\n");
        platform::Environment::set("ALSOFT_DRIVERS", "wave");
        platform::Environment::set("ALSOFT_CONF", settings.string());
    }

    std::filesystem::path file() const { return folder_.path() / "mix.wav"; }

    /// The samples of the last device that closed.
    std::vector<float> samples() const
    {
        std::ifstream in(file(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples;
        // The writer puts the data chunk after a fixed-size header; find it by its tag.
        const auto data = bytes.find("data", 12);
        if (data == std::string::npos)
            return samples;
        samples.resize((bytes.size() - data - 8) / sizeof(float));
        std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * sizeof(float));
        return samples;
    }

private:
    TemporaryFolder folder_;
};
