#pragma once
// Invariants the flow never breaks. A violated one stops the program with the
// source file, line, function and the condition text. Active in every build
// type: stopping is better than carrying on with a corrupted hand.

namespace mj {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line, const char* function);
}

#define MJ_ASSERT(cond) \
    ((cond) ? static_cast<void>(0) : ::mj::AssertFailed(#cond, __FILE__, __LINE__, __func__))
