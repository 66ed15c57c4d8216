#pragma once

#include <cstddef>
#include <vector>

/// An array of 64-bit doubles indexed from 1, in the memory layout GLU takes:
/// it carries the 16 elements of a 4x4 matrix to gluProject and gluUnProject.
class KrDOUBLEArray {
public:
    /// An array of `size` zeros.
    explicit KrDOUBLEArray(std::size_t size);

    std::size_t size() const { return elements_.size(); }
    /// Element i, counted from 1; an index outside 1..size fails.
    double at(std::size_t index) const;
    void atPut(std::size_t index, double value);

    /// The elements in order, for GLU.
    const double* data() const { return elements_.data(); }

private:
    std::size_t offsetOf(std::size_t index) const;

    std::vector<double> elements_;
};
