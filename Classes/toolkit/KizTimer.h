// Member callbacks on a node's timers.
#pragma once

#include <type_traits>

#include "engine/scene/Node.h"

class KizTimer {
public:
    // Runs node->*callback every interval seconds while the node runs.
    template <class N, class T>
    static void KizSchedule(N* node, void (T::*callback)(float), float interval) {
        static_assert(std::is_base_of_v<T, N> && std::is_base_of_v<engine::Node, T>);
        if (node) node->template schedule<T>(callback, interval);
    }
    // Runs node->*callback once, delay seconds from now.
    template <class N, class T>
    static void KizScheduleOnce(N* node, void (T::*callback)(float), float delay) {
        static_assert(std::is_base_of_v<T, N> && std::is_base_of_v<engine::Node, T>);
        if (node) node->template scheduleOnce<T>(callback, delay);
    }
};
