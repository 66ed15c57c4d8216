#pragma once

// Helpers of the part and shape tests.

#include "math/KrBoundingBox.h"
#include "math/Point3D.h"
#include "shapes/SgShape.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline void expectBox(const std::shared_ptr<KrBoundingBox>& box, const Point3D& least, const Point3D& greatest)
{
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->isEmpty());
    expectNear(*box->origin(), least, 1e-5);
    expectNear(*box->corner(), greatest, 1e-5);
}

/// Records the events a part or shape announces.
class EventLog : public KrAbstractObject {
public:
    void listenTo(const std::shared_ptr<KrAbstractObject>& publisher, const std::shared_ptr<EventLog>& self,
                  const std::vector<std::string>& events)
    {
        for (const auto& event : events)
            publisher->whenSendToWith(event, &EventLog::record, self, event);
    }
    void record(std::string event) { log.push_back(std::move(event)); }

    std::vector<std::string> log;
};
