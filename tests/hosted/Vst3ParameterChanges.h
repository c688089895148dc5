// A test host's own small SDK objects: the parameter changes it passes in
// and out of process(). The host owns them; the plug-in's references do not
// keep them.
#pragma once

#include "Vst3Sdk.h"

#include <memory>
#include <utility>
#include <vector>

namespace vst3host
{
using namespace Steinberg;

// Implements the host's side of VST3 parameter changes: ParameterChanges hands out one ValueQueue
// per parameter ID, and each queue keeps its points in the order they were added.
// TEST_HOST_UNKNOWN fixes the reference counts at 1, so lifetime follows the host's ownership
// alone. Queues are reused across blocks: clear() only resets the count in use, and
// addParameterData empties a reused queue's points when it hands it out again. A host therefore
// calls clear() between process() calls and then adds that block's changes.
inline bool sameIid(const TUID a, const TUID b)
{
    return FUnknownPrivate::iidEqual(a, b);
}

// The host owns these objects; the plug-in's references do not keep them.
#define TEST_HOST_UNKNOWN(Interface)                                                                                   \
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override                                             \
    {                                                                                                                  \
        if (sameIid(iid, Interface::iid) || sameIid(iid, FUnknown::iid))                                               \
        {                                                                                                              \
            *obj = this;                                                                                               \
            return kResultOk;                                                                                          \
        }                                                                                                              \
        *obj = nullptr;                                                                                                \
        return kNoInterface;                                                                                           \
    }                                                                                                                  \
    uint32 PLUGIN_API addRef() override                                                                                \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }                                                                                                                  \
    uint32 PLUGIN_API release() override                                                                               \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }

class ValueQueue : public Vst::IParamValueQueue
{
public:
    TEST_HOST_UNKNOWN(Vst::IParamValueQueue)

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }
    // An index outside the stored points returns kInvalidArgument and leaves offset and value
    // unchanged.
    tresult PLUGIN_API getPoint(int32 index, int32& offset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= (int32) points.size())
            return kInvalidArgument;
        offset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultOk;
    }
    // Appends without sorting or merging, so a point at an earlier or equal offset becomes a
    // separate entry; index reports its position, e.g. 0 for the first point.
    tresult PLUGIN_API addPoint(int32 offset, Vst::ParamValue value, int32& index) override
    {
        index = (int32) points.size();
        points.emplace_back(offset, value);
        return kResultOk;
    }

    // Set by ParameterChanges when it hands the queue out.
    Vst::ParamID id = 0;
    std::vector<std::pair<int32, Vst::ParamValue>> points;
};

class ParameterChanges : public Vst::IParameterChanges
{
public:
    TEST_HOST_UNKNOWN(Vst::IParameterChanges)

    int32 PLUGIN_API getParameterCount() override { return used; }
    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        // Indexes at or beyond used return nullptr even where a queue from an earlier block is
        // still allocated.
        return index >= 0 && index < used ? queues[(size_t) index].get() : nullptr;
    }
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID& id, int32& index) override
    {
        // A parameter already added since the last clear() gets its existing queue back with index
        // set to its position, so repeated calls for one ID share a queue.
        for (index = 0; index < used; ++index)
            if (queues[(size_t) index]->id == id)
                return queues[(size_t) index].get();
        // Allocates only when every allocated queue is in use; otherwise the next spare queue from
        // an earlier block is reused.
        if (used == (int32) queues.size())
            queues.push_back(std::make_unique<ValueQueue>());
        auto& queue = *queues[(size_t) used];
        queue.id = id;
        queue.points.clear();
        index = used++;
        return &queue;
    }

    void clear() { used = 0; }

private:
    std::vector<std::unique_ptr<ValueQueue>> queues;
    // Number of queues in use; those beyond it stay allocated for reuse.
    int32 used = 0;
};
} // namespace vst3host
