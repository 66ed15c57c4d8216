#pragma once

#include "foundation/KrAbstractObject.h"
#include "sound/KrWAVEFORMATEX.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// Reads a RIFF wave file into what a sound buffer needs: the format record
/// from the "fmt " chunk and the bytes of the "data" chunk. It does not
/// interpret the samples.
///
/// The chunks are found by walking the RIFF chunks by their declared sizes
/// (with the pad byte after an odd-sized chunk), so that the bytes "data"
/// inside another chunk are never taken for the data chunk. Where the sizes
/// do not add up before both chunks are found, the reader falls back to
/// scanning forward for the tags: "fmt " from byte 12, "data" from the end of
/// the format bytes; a tag that ends at the last byte of the file is not found.
///
/// Every failure is a KrError whose detail names the file; the reader never
/// reads past the file and allocates only what the file holds.
class KrWaveFileReader : public KrAbstractObject {
public:
    void fileName(std::string path) { fileName_ = std::move(path); }
    const std::string& fileName() const { return fileName_; }

    /// Reads the file named by fileName. A file that cannot be read fails with
    /// "cannot read file".
    void readFile();
    /// Reads `contents` as the bytes of the file named by fileName.
    void readContents(std::span<const std::uint8_t> contents);

    /// The format record after a successful read.
    const KrWAVEFORMATEX& waveFormatExStruct() const { return waveFormatExStruct_; }
    /// The sample bytes after a successful read.
    const std::vector<std::uint8_t>& sampleArray() const { return sampleArray_; }

private:
    std::string fileName_;
    KrWAVEFORMATEX waveFormatExStruct_;
    std::vector<std::uint8_t> sampleArray_;
};
