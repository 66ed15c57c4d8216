/*
 * Compares a bounding box with its expected least and greatest corners for the shape tests.
 */
#pragma once

// Helpers of the part and shape tests.

#include "math/KrBoundingBox.h"
#include "math/Point3D.h"
#include "shapes/SgShape.h"
#include "testing/EventLog.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline void expectBox(const std::shared_ptr<KrBoundingBox>& box, const Point3D& least, const Point3D& greatest)
{
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->isEmpty());
    expectNear(*box->origin(), least, 1e-5);
    expectNear(*box->corner(), greatest, 1e-5);
}
