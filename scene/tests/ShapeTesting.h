/*
 * Compares points and boxes within a tolerance and logs the events of a part or shape by name, so
 * that a test can check values and announcements without repeating the plumbing.
 */
#pragma once

// Helpers of the part and shape tests.

#include "math/KrBoundingBox.h"
#include "math/Point3D.h"
#include "scene/SgShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline void expectNear(const Point3D& actual, const Point3D& expected, double tolerance = 1e-5)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << actual << " expected " << expected;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << actual << " expected " << expected;
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << actual << " expected " << expected;
}

inline void expectBox(const std::shared_ptr<KrBoundingBox>& box, const Point3D& least, const Point3D& greatest)
{
    // ASSERT leaves only this helper, which is enough to keep a null or empty box from being read
    // below.
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->isEmpty());
    expectNear(*box->origin(), least);
    expectNear(*box->corner(), greatest);
}

/// Records the events a part or shape announces.
class EventLog : public KrAbstractObject {
public:
    void listenTo(const std::shared_ptr<KrAbstractObject>& publisher, const std::shared_ptr<EventLog>& self,
                  const std::vector<std::string>& events)
    {
        // whenSendToWith passes the name along, since record could not tell otherwise which event
        // called it.
        for (const auto& event : events)
            publisher->whenSendToWith(event, &EventLog::record, self, event);
    }
    void record(std::string event) { log.push_back(std::move(event)); }

    std::vector<std::string> log;
};
