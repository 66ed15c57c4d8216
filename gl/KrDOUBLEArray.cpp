/*
 * Stores doubles counted from 1, turning an index into a vector offset in one checked place.
 */
#include "gl/KrDOUBLEArray.h"

#include "foundation/KrError.h"

#include <string>

KrDOUBLEArray::KrDOUBLEArray(std::size_t size) : elements_(size, 0.0) {}

double KrDOUBLEArray::at(std::size_t index) const
{
    return elements_[offsetOf(index)];
}

void KrDOUBLEArray::atPut(std::size_t index, double value)
{
    elements_[offsetOf(index)] = value;
}

std::size_t KrDOUBLEArray::offsetOf(std::size_t index) const
{
    // Checked before the subtraction: the index is unsigned, so 0 - 1 would wrap to a huge offset.
    if (index < 1 || index > elements_.size())
        throw KrError("index out of range",
                      "KrDOUBLEArray index " + std::to_string(index) + " of " + std::to_string(elements_.size()));
    return index - 1;
}
