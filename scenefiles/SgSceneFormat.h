#pragma once

/// What every scene file says about itself, and the limits that the reader
/// keeps (and the writer keeps to). docs/scenefiles.md describes the encoding.
struct SgSceneFormat {
    /// The value of the file's "format" member.
    static constexpr const char* name = "rackmoor-scene";
    /// The value of the file's "version" member that this system writes and reads.
    static constexpr int version = 1;

    /// A larger file is refused before it is read.
    static constexpr unsigned long maxFileSize = 4ul * 1024 * 1024;
    /// At most this many objects in "objects".
    static constexpr unsigned long maxObjects = 100000;
    /// Arrays and objects nested deeper are refused while the JSON is parsed
    /// (the encoding itself needs five levels).
    static constexpr int maxNesting = 16;
    /// No node lies deeper below its top node (the top node is level 1).
    static constexpr int maxTreeDepth = 256;
};
