/*
 * Checks that the array of doubles is indexed from one, starts zeroed, keeps its elements
 * contiguous for C callers, and throws on an index outside its range.
 */
#include "gl/KrDOUBLEArray.h"

#include "foundation/KrError.h"

#include <gtest/gtest.h>

TEST(KrDOUBLEArray, CountsFromOneAndStartsAtZero)
{
    KrDOUBLEArray array(16);
    EXPECT_EQ(array.size(), 16u);
    EXPECT_EQ(array.at(1), 0.0);
    array.atPut(1, 1.5);
    array.atPut(16, -2.25);
    EXPECT_EQ(array.at(1), 1.5);
    EXPECT_EQ(array.at(16), -2.25);
    // The layout GLU reads: element i at offset (i - 1).
    EXPECT_EQ(array.data()[0], 1.5);
    EXPECT_EQ(array.data()[15], -2.25);
}

TEST(KrDOUBLEArray, AnIndexOutsideTheArrayFails)
{
    KrDOUBLEArray array(16);
    // These are the nearest indices on either side of the valid range 1 to 16; both writing and
    // reading must refuse them.
    for (const std::size_t index : {std::size_t(0), std::size_t(17)}) {
        try {
            array.atPut(index, 1.0);
            FAIL() << "index " << index << " was accepted";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "index out of range");
            EXPECT_NE(error.detail().find(std::to_string(index)), std::string::npos) << error.detail();
        }
        EXPECT_THROW(array.at(index), KrError);
    }
}
