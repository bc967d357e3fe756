/*
 * Searches linearly for an exact frame; frames between two entries give nullptr.
 */
#include "forge/PuffSchedule.h"

const PuffFrame* puffFrame(std::span<const PuffFrame> schedule, std::int32_t frame) {
    for (const PuffFrame& entry : schedule) {
        if (entry.frame == frame) return &entry;
    }
    return nullptr;
}
