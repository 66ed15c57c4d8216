/*
 * Subscribes to a publisher's named events and appends each name as it arrives.
 */
#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string>
#include <vector>

/// Records, in order, the events that objects announce.
class EventLog : public KrAbstractObject {
public:
    void listenTo(const std::shared_ptr<KrAbstractObject>& publisher, const std::shared_ptr<EventLog>& self,
                  const std::vector<std::string>& events)
    {
        // The name travels as the argument, so one method serves every event; records go to
        // `self`, which should be this log.
        for (const auto& event : events)
            publisher->whenSendToWith(event, &EventLog::record, self, event);
    }
    void record(std::string event) { log.push_back(std::move(event)); }

    std::vector<std::string> log;
};
